#!/usr/bin/env bash
# Runs two builds of the program over the same movies and shows every difference in what they
# print and in the bytes they save: the check that a change of the code's structure changed
# nothing a user sees.
#   scripts/compare-outputs.sh OLD_PROGRAM NEW_PROGRAM PATH...
# PATH: movies or folders of movies. Exits 1 when anything differs; JOBS (default: the processors)
# movies are worked on at once.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 OLD_PROGRAM NEW_PROGRAM PATH..." >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$@" -type f -iname '*.swf' -print0 | sort -z >"$work/movies"
count=$(tr -cd '\0' <"$work/movies" | wc -c)

# Every output of one program on one movie, in DIR/<number>/: what each command printed (its
# standard output, its errors and its exit status) and each movie it wrote.
run_all() {
  local program=$1 movie=$2 out=$3
  mkdir -p "$out"
  local n=0
  run() {
    n=$((n + 1))
    local name
    name=$(printf '%02d' "$n")
    (cd "$out" && "$program" --lang "$@" >"$name.out" 2>"$name.err"; echo $? >"$name.status") || true
  }
  for lang in en zh; do
    run "$lang" info "$movie" --json --answer yes-to-all
    run "$lang" info "$movie" --verbose --answer yes-to-all
    run "$lang" urls "$movie" --answer yes-to-all
    run "$lang" decompile "$movie" --answer yes-to-all
  done
  run en urls "$movie" --json --answer yes-to-all
  run en strings "$movie" --json --answer yes-to-all
  run en disasm "$movie" --answer yes-to-all
  run en library "$movie" --json --answer yes-to-all
  run en timelines "$movie" --json --answer yes-to-all
  run en save "$movie" -o saved.swf --answer yes-to-all
  run en save "$movie" -o saved-zlib.swf --compress zlib --answer yes-to-all
  run en edit "$movie" -o disabled.swf --disable 1 --answer yes-to-all
  run en edit "$movie" -o set.swf --set 1.1=http://changed.example/ --method 1=post --answer yes-to-all
  run en export "$movie" --timeline 1 --frame 1 -o frame.swf --answer yes-to-all
  run en export "$movie" --timeline 1 --layer 1 -o layer.swf --actions --answer yes-to-all
  # The paths of the movie and of the outputs are the same for both programs, so that messages
  # naming them compare equal.
}
export -f run_all

# One movie: both programs, each in its own folder under the same name in turn.
one() {
  local old=$1 new=$2 work=$3 index=$4 movie=$5
  local here="$work/run/$index"
  run_all "$old" "$movie" "$here"
  mv "$here" "$work/old-$index"
  run_all "$new" "$movie" "$here"
  mv "$here" "$work/new-$index"
  if ! diff -r "$work/old-$index" "$work/new-$index" >"$work/diff-$index" 2>&1; then
    echo "== $movie"
    head -40 "$work/diff-$index"
  fi
  rm -rf "$work/old-$index" "$work/new-$index" "$work/diff-$index"
}
export -f one

mkdir -p "$work/run"
i=0
while IFS= read -r -d '' movie; do
  i=$((i + 1))
  printf '%s\0%s\0' "$i" "$(realpath "$movie")"
done <"$work/movies" |
  xargs -0 -n 2 -P "${JOBS:-$(nproc)}" bash -c 'one "$0" "$1" "$2" "$3" "$4"' "$old" "$new" "$work" >"$work/report"
if [ -s "$work/report" ]; then
  cat "$work/report"
  echo "compare-outputs: $(grep -c '^== ' "$work/report") of $count movies differ" >&2
  exit 1
fi
echo "compare-outputs: $count movies, every output and every saved byte the same"
