#!/usr/bin/env bash
# Every subcommand that reads a movie, on every movie under the folders given, with the default
# answer of a script (No) and, for a movie that asks a question, with yes-to-all: each run ends
# with an exit code of the program's own (0 to 3) and never with a signal or a hang. (info and
# scan read and list as urls does; one run of each path keeps the test short.)
#   tests/cli/every-movie.sh LINKFORGE FOLDER...
set -u
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
bin=$1
shift
for folder in "$@"; do
  [ -d "$folder" ] || { echo "every-movie: $folder is not there; skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export bin work

# One movie: prints a line "ok" per good run and "FAIL: …" with the run's last words otherwise.
one_movie() {
  local f=$1 id
  id=$(printf '%s' "$f" | md5sum | cut -c1-12)
  local answers=("")
  # A movie that asks nothing behaves alike under every answer.
  if "$bin" info "$f" </dev/null 2>&1 >/dev/null | grep -q '(answered no'; then answers+=(--answer=yes-to-all); fi
  for answer in "${answers[@]}"; do
    while IFS= read -r command; do
      # shellcheck disable=SC2086
      timeout 120 "$bin" $command $answer "$f" </dev/null >/dev/null 2>"$work/$id.err"
      local rc=$?
      if [ "$rc" -le 3 ]; then
        echo ok
      else
        echo "FAIL: linkforge $command $answer $f: exit $rc: $(tail -c 400 "$work/$id.err" | tr '\n' ' ')"
      fi
    done <<EOF
urls --json
strings --json
decompile
disasm
library --json
timelines --json
replace --dry-run --strings --from http: --to https:
save -o $work/$id.swf
EOF
  done
  rm -f "$work/$id.swf" "$work/$id.err"
}
export -f one_movie

find "$@" -type f -iname '*.swf' -print0 | sort -z |
  xargs -0 -n 1 -P "$(nproc)" bash -c 'one_movie "$0"' >"$work/results"
movies=$(find "$@" -type f -iname '*.swf' | wc -l)
pass=$(grep -c '^ok$' "$work/results")
fail=$(grep -c '^FAIL' "$work/results")
grep '^FAIL' "$work/results" | head -50
echo "every-movie: $movies movies"
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ] && [ "$movies" -gt 0 ]
