# The command-line tests' checks, sourced by their scripts: each check counts as passed or failed
# and a failure prints what the command said.
pass=0
fail=0

check() {  # name, expected exit code, expected output pattern (stdout and stderr), command...
  local name=$1 code=$2 pattern=$3
  shift 3
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -eq "$code" ] && grep -qE -- "$pattern" <<<"$out"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL: $name (exit $rc, wanted $code; output should match: $pattern)"
    echo "$out" | head -20
  fi
}

expect() {  # name, condition...
  local name=$1
  shift
  if "$@"; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL: $name"; fi
}
