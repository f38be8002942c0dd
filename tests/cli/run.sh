#!/usr/bin/env bash
# Command-line tests: run the real executable and check what it prints and returns.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# A movie of one red frame: header (version $1), SetBkgColor, ShowFrame, End.
movie() {
  printf 'FWS\x'"$1"'\x1e\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\x43\x02\xff\x00\x00\x40\x00\x00\x00'
}
movie 05 >"$work/v5.swf"
movie 06 >"$work/v6.swf"

check "version" 0 '^Linkforge 2\.0$' "$bin" --version
check "help lists the subcommands" 0 '^  save ' "$bin" --help
check "unknown option is a usage error" 2 'not expected|Run with --help' "$bin" --bogus
check "a missing argument is a usage error" 2 'FILE is required' "$bin" info

check "info" 0 'Version: +5' "$bin" info "$work/v5.swf"
check "info counts tags by name" 0 'SetBkgColor 1' "$bin" info "$work/v5.swf"
check "info --json" 0 '"frameCount": 1' "$bin" info --json "$work/v5.swf"
check "a missing file names it" 1 "File not found: $work/none.swf" "$bin" info "$work/none.swf"
check "a question nobody can answer is No" 1 'SWF version greater than 5, continue\? \[No\]' "$bin" info "$work/v6.swf"
check "--answer yes reads on" 0 'Version: +6' "$bin" info --answer yes "$work/v6.swf"
check "--answer takes known words only" 2 'answer' "$bin" info --answer maybe "$work/v5.swf"

check "save" 0 '' "$bin" save "$work/v5.swf" -o "$work/out.swf"
expect "save writes the same bytes back" cmp -s "$work/v5.swf" "$work/out.swf"
check "zlib below version 6 is refused" 1 'zlib compression needs SWF version 6' \
  "$bin" save "$work/v5.swf" -o "$work/z.swf" --compress zlib
expect "a refused save writes nothing" test ! -e "$work/z.swf"
check "save --compress zlib" 0 '' "$bin" save --answer yes "$work/v6.swf" -o "$work/z6.swf" --compress zlib
check "a compressed movie reads back" 0 'Signature: +CWS' "$bin" info --answer yes "$work/z6.swf"
check "the compression is kept" 0 '' "$bin" save --answer yes "$work/z6.swf" -o "$work/z6b.swf"
expect "kept compression gives the same file" cmp -s "$work/z6.swf" "$work/z6b.swf"
check "lzma below version 13 is refused" 1 'lzma compression needs SWF version 13' \
  "$bin" save --answer yes "$work/v6.swf" -o "$work/l.swf" --compress lzma
check "a save that cannot be written names the target" 1 "$work/no/dir.swf" \
  "$bin" save "$work/v5.swf" -o "$work/no/dir.swf"

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
