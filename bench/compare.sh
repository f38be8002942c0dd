#!/usr/bin/env bash
# Times whole processes side by side on the generated movie at 1x, 4x and 16x:
#   `linkforge urls --json` against bench/peer/find-urls.mjs (npm swf-parser and avm1-parser),
# and prints each one's median wall time, peak memory and the ratios; then `linkforge info` and
# the checked `linkforge save` against the same peer run, with save's memory against the file.
#   bench/compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
if [ ! -d "$root/bench/peer/node_modules/swf-parser" ]; then
  (cd "$root/bench/peer" && npm ci --no-audit --no-fund --loglevel=error)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median wall seconds and median peak resident kilobytes of `runs` runs of a command.
measure() {
  for ((i = 0; i < runs; i++)); do
    local start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || {
      echo "compare: $* failed:" >&2
      cat "$work/err" >&2
      exit 1
    }
    local end=$EPOCHREALTIME
    echo "$start $end $(cat "$work/time")"
  done | awk '{print $2 - $1, $3}' >"$work/runs"
  local h=$(((runs + 1) / 2))
  echo "$(cut -d' ' -f1 "$work/runs" | sort -g | sed -n "${h}p") $(cut -d' ' -f2 "$work/runs" | sort -g | sed -n "${h}p")"
}

printf '%-6s %8s | %10s %10s | %10s %10s | %8s %12s\n' scale "file MB" "lf s" "lf MB" "peer s" "peer MB" "speedup" "lf mem/file"
: >"$work/more"
for scale in 1 4 16; do
  movie="$work/movie-$scale.swf"
  "$build/linkforge_benchgen" "$scale" "$movie"
  size=$(stat -c %s "$movie")
  read -r lt lm < <(measure "$build/linkforge" urls "$movie" --json --answer yes-to-all)
  read -r pt pm < <(measure node "$root/bench/peer/find-urls.mjs" "$movie")
  read -r it im < <(measure "$build/linkforge" info "$movie" --answer yes-to-all)
  read -r st sm < <(measure "$build/linkforge" save "$movie" -o "$work/saved.swf" --answer yes-to-all)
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
