#!/usr/bin/env bash
# ActionScript 3 as a real compiler writes it: each Haxe source here is compiled into a movie, its
# listing compared with the .expected file beside it, and the command line's edits, disables and
# replacements checked on it.
#   tests/as3/run.sh LINKFORGE
set -u
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

for source in "$here"/*.hx; do
  name=$(basename "$source" .hx)
  if ! haxe -cp "$here" -swf "$work/$name.swf" -swf-version 10 -main "$name" >"$work/$name.haxe" 2>&1; then
    fail=$((fail + 1))
    echo "FAIL: haxe does not compile $name.hx"
    cat "$work/$name.haxe"
    continue
  fi
  if "$bin" urls "$work/$name.swf" >"$work/$name.out" 2>&1 && diff -u "$here/$name.expected" "$work/$name.out"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL: the listing of $name differs from $name.expected (above)"
  fi
done

m=$work/Calls.swf
check "rows are ActionScript 3 with their class, method and offset" 0 \
  '"index":1,"language":"as3","location":"Calls/go @13","class":"Calls","method":"go","offset":13,' "$bin" urls --json "$m"
check "a datum says whether it can be edited" 0 '"arg":"port","text":"4000","editable":false' "$bin" urls --json "$m"
check "a literal is set" 0 '' "$bin" edit "$m" -o "$work/set.swf" --set 3.1=https://api.example.org/v2/
check "the saved movie lists it, under the name it is read through" 0 \
  '^  3\.1	url	https://api\.example\.org/v2/	Calls\.API$' "$bin" urls "$work/set.swf"
check "a datum computed at run time is not set" 2 'datum 11\.1 cannot be edited: a parameter or variable set when the movie runs' \
  "$bin" edit "$m" -o "$work/no.swf" --set 11.1=x
check "an ActionScript 3 call has no send method" 2 'action 1 has no send method' "$bin" edit "$m" -o "$work/no.swf" --method 1=post
check "a call is disabled" 0 '' "$bin" edit "$m" -o "$work/off.swf" --disable 6 --disable 7
check "the disabled calls are no longer listed" 0 '^6	Calls/go @118	new Socket' "$bin" urls "$work/off.swf"
"$bin" save "$work/off.swf" -o "$work/off2.swf" >/dev/null 2>&1
check "an edited movie saves to the same bytes" 0 '' cmp "$work/off.swf" "$work/off2.swf"
check "replace rewrites the addresses of ActionScript 3 calls" 0 'http://home\.example/ -> https://home\.example/' \
  "$bin" replace "$m" --from http:// --to https:// -o "$work/https.swf"
check "and leaves the namespaces the player needs" 0 '^9	DoABC in frame 1	ActionScript 3	flash\.net	namespace$' \
  "$bin" strings "$work/https.swf"
check "strings says which call takes a string" 0 'http://a\.example/b	literal, taken by Calls/go @13' "$bin" strings "$m"
check "a namespace is left alone without --names" 0 'skipped: ActionScript 3 uses it as a namespace only' \
  "$bin" replace "$m" --strings --from flash.net --to flash.web --dry-run
check "scan lists ActionScript 3 calls with their addresses" 0 \
  '"language":"as3","location":"Calls/go @56","text":"loader\.load\(new URLRequest\(\\"http://api\.example/v1/\\" \+' \
  "$bin" scan --json "$m"
check "disasm prints each body under its class and method" 0 '^== DoABC in frame 1: Calls/go$' "$bin" disasm "$m"

echo "as3: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
