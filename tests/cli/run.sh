#!/usr/bin/env bash
# Command-line tests: run the real executable and check what it prints and returns.
set -u
bin=$1
pass=0
fail=0

check() {  # name, expected exit code, expected output pattern, command...
  local name=$1 code=$2 pattern=$3
  shift 3
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -eq "$code" ] && grep -qE -- "$pattern" <<<"$out"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL: $name (exit $rc, wanted $code)"
    echo "$out" | head -20
  fi
}

check "version" 0 '^Linkforge 2\.0$' "$bin" --version
check "help" 0 'Usage:' "$bin" --help
check "unknown option is a usage error" 2 'not expected|Run with --help' "$bin" --bogus

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
