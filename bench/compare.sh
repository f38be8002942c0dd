#!/usr/bin/env bash
# Times whole processes side by side on the generated movie at 1x, 4x and 16x:
#   `linkforge urls --json` against bench/peer/find-urls.mjs (npm swf-parser and avm1-parser),
# and prints each one's median wall time, peak memory and the ratios; then `linkforge info` and
# the checked `linkforge save` against the same peer run, with save's memory against the file.
#   bench/compare.sh [BUILD_DIR] [RUNS]
# Each round runs every command once, in turn, so that a machine that slows down or speeds up
# meanwhile weighs on all of them alike; and every run is on one processor (BENCH_CPU, by default
# the first this shell may use), since the processors of a virtual machine can differ in speed
# (one was seen 1.6 times slower than the other).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
cpu=${BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/[-,].*//')}
if [ ! -d "$root/bench/peer/node_modules/swf-parser" ]; then
  (cd "$root/bench/peer" && npm ci --no-audit --no-fund --loglevel=error)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of a command, on the chosen processor: appends "name seconds peak-kilobytes" to runs.
measure() {
  local name=$1
  shift
  local start=$EPOCHREALTIME
  taskset -c "$cpu" /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || {
    echo "compare: $* failed:" >&2
    cat "$work/err" >&2
    exit 1
  }
  local end=$EPOCHREALTIME
  echo "$name $start $end $(cat "$work/time")" | awk '{print $1, $3 - $2, $4}' >>"$work/runs"
}

# The median seconds and median peak kilobytes of a command's runs.
median() {
  local h=$(((runs + 1) / 2))
  echo "$(awk -v n="$1" '$1 == n {print $2}' "$work/runs" | sort -g | sed -n "${h}p")" \
    "$(awk -v n="$1" '$1 == n {print $3}' "$work/runs" | sort -g | sed -n "${h}p")"
}

printf '%-6s %8s | %10s %10s | %10s %10s | %8s %12s\n' scale "file MB" "lf s" "lf MB" "peer s" "peer MB" "speedup" "lf mem/file"
: >"$work/more"
for scale in 1 4 16; do
  movie="$work/movie-$scale.swf"
  "$build/linkforge_benchgen" "$scale" "$movie"
  size=$(stat -c %s "$movie")
  : >"$work/runs"
  for ((i = 0; i < runs; i++)); do
    measure urls "$build/linkforge" urls "$movie" --json --answer yes-to-all
    measure peer node "$root/bench/peer/find-urls.mjs" "$movie"
    measure info "$build/linkforge" info "$movie" --answer yes-to-all
    measure save "$build/linkforge" save "$movie" -o "$work/saved.swf" --answer yes-to-all
  done
  read -r lt lm < <(median urls)
  read -r pt pm < <(median peer)
  read -r it im < <(median info)
  read -r st sm < <(median save)
  awk -v s="$scale" -v size="$size" -v lt="$lt" -v lm="$lm" -v pt="$pt" -v pm="$pm" 'BEGIN {
    printf "%-6s %8.1f | %10.3f %10.1f | %10.3f %10.1f | %7.1fx %12.2f\n",
      s "x", size / 1e6, lt, lm / 1024, pt, pm / 1024, (lt > 0 ? pt / lt : 0), lm * 1024 / size }'
  awk -v s="$scale" -v size="$size" -v pt="$pt" -v it="$it" -v im="$im" -v st="$st" -v sm="$sm" 'BEGIN {
    printf "%-6s | %10.3f %10.1f %7.1fx | %10.3f %10.1f %14.1f\n",
      s "x", it, im / 1024, (it > 0 ? pt / it : 0), st, sm / 1024, 6 * size / 1048576 + 20 }' >>"$work/more"
done
echo
printf '%-6s | %10s %10s %8s | %10s %10s %14s\n' scale "info s" "info MB" "speedup" "save s" "save MB" "6x file+20 MB"
cat "$work/more"
