#!/usr/bin/env bash
# Times `linkforge scan` over a collection on two processors: one worker against two (the
# throughput the workers give), and a first `--db` scan against a second of the unchanged
# collection. The collection is the shared corpus and generated movies (both languages), copied
# so that every run reads the same files.
#   bench/scan.sh [BUILD_DIR] [RUNS] [CORPUS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
corpus=${3:-$root/../shared/corpus}
# The first two processors this shell may use: the workers' figures are those of a 2-core machine.
cpus=${BENCH_CPUS:-$(taskset -cp $$ | sed 's/.*: *//' | awk -F, '{ n = 0; for (i = 1; i <= NF; i++) { split($i, r, "-"); for (c = r[1]; c <= (r[2] == "" ? r[1] : r[2]) && n < 2; c++) { printf "%s%s", (n ? "," : ""), c; n++ } } }')}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/set/corpus" "$work/set/generated"
cp "$corpus"/*.swf "$work/set/corpus/"
for i in 1 2 3 4 5 6 7 8; do
  "$build/linkforge_benchgen" 1 "$work/set/generated/as1-$i.swf" >/dev/null
  "$build/linkforge_benchgen" --as3 1 "$work/set/generated/as3-$i.swf" >/dev/null
done
files=$(find "$work/set" -name '*.swf' | wc -l)
bytes=$(du -sb "$work/set" | cut -f1)

# The median wall time of a command's runs, on the processors chosen.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    [ -n "${BEFORE:-}" ] && eval "$BEFORE"
    local start=$EPOCHREALTIME
    taskset -c "$cpus" "$@" >/dev/null 2>"$work/err" || [ $? -eq 1 ] || { cat "$work/err" >&2; exit 1; }
    times+=("$(echo "$EPOCHREALTIME $start" | awk '{ printf "%.3f", $1 - $2 }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

echo "collection: $files movies, $((bytes / 1024 / 1024)) MB; processors $cpus; median of $runs runs"
one=$(median "$build/linkforge" scan --json -j 1 "$work/set")
two=$(median "$build/linkforge" scan --json -j 2 "$work/set")
echo "scan --json, 1 worker:  ${one} s"
echo "scan --json, 2 workers: ${two} s  ($(echo "$one $two" | awk '{ printf "%.2f", $1 / $2 }') times the throughput)"
first=$(BEFORE='rm -f "$work/c.db" "$work/c.db-wal" "$work/c.db-shm"' median "$build/linkforge" scan --db "$work/c.db" "$work/set")
"$build/linkforge" scan --db "$work/c.db" "$work/set" >/dev/null 2>&1 || true
again=$(median "$build/linkforge" scan --db "$work/c.db" "$work/set")
echo "scan --db, first:       ${first} s"
echo "scan --db, unchanged:   ${again} s  ($(echo "$first $again" | awk '{ printf "%.1f", $1 / $2 }') times faster)"
