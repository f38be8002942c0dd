#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each: scripts/fuzz.sh BUILD_DIR SECONDS
# Seeds are the test fixture movies, some real movies and their scripts, plus every input that
# once failed. New findings land in BUILD_DIR/findings/; make one a regression by copying it,
# under a name that says what went wrong, into tests/fuzz/regressions/<target>/.
set -uo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$build/seeds"
# With FUZZ_REAL_SEEDS=1 (`make fuzz`), a few small real movies of versions 6 to 8 too (init
# actions, PlaceObject3 with filters, DefineShape4, fonts with their alignment zones and names,
# ImportAssets2, video, wide clip actions), when the shared corpus is beside the checkout. The
# short runs of `make test` keep to the fixture seeds; the long runs reach further with these.
shared="$root/../shared/corpus"
real=()
[ "${FUZZ_REAL_SEEDS:-0}" = 1 ] || shared=/nonexistent
for name in DefineButton2-CS6.swf from_gnash__misc-swfmill.all__tags_after_last_showframe__test.swf \
  avm1__netstream_play_flv__test.swf visual__edittext__edittext_border_filters__test.swf \
  from_gnash__actionscript.all__swap-v8__test.swf avm1__gettextextent__test.swf \
  avm1__edittext_stylesheet__test.swf visual__fonts__advance_u16__test.swf \
  timeline__clip_action_no_key_code__original.swf avm1__bitmap_filters__test.swf \
  SimpleRedBackground.swf import_assets__empty_url__test.swf; do
  [ -f "$shared/$name" ] && real+=("$shared/$name")
done
# A real LZMA (ZWS) movie, from the real-world round trip's download cache when it is there.
zws="${LINKFORGE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/linkforge}/realworld/fileapi@2.2.0/package/dist/FileAPI.flash.camera.swf"
[ "${FUZZ_REAL_SEEDS:-0}" = 1 ] && [ -f "$zws" ] && real+=("$zws")
"$build/linkforge_fuzz_seeds" "$build/seeds" "${real[@]}" || exit 1
mkdir -p "$build/findings"

# What a failed run leaves in CI's log, enough to reproduce it from there alone: the first lines
# of the report (the sanitizer's or libFuzzer's), then the input that failed.
report() {
  local target=$1 log=$2 start input
  start=$(grep -n -m1 -E '^==[0-9]+== ?ERROR|^ALARM:|^invariant broken|ERROR: libFuzzer|^INFO: a leak' "$log" | cut -d: -f1)
  echo "fuzz: $target: the report ($log):"
  if [ -n "$start" ]; then
    sed -n "${start},$((start + 39))p" "$log"
  else
    tail -n 40 "$log"
  fi | sed 's/^/  | /'
  input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  if [ -n "$input" ] && [ -f "$input" ]; then
    echo "fuzz: $target: the input, $(wc -c <"$input") bytes in base64 (base64 -d >input && $build/fuzz_$target input):"
    base64 -w 76 "$input"
    echo "fuzz: $target: end of the input"
  else
    echo "fuzz: $target: the run wrote no input"
  fi
}

# One target for the given time; its log is BUILD_DIR/fuzz-TARGET.log, its exit code beside it.
run() {
  local target=$1 corpus="$build/corpus/$1" log="$build/fuzz-$1.log"
  mkdir -p "$corpus" "$root/tests/fuzz/regressions/$target"
  # A run fails on a crash, a sanitizer report, a leak, an input slower than a second, or a
  # single allocation above 256 MB (inputs are at most 64 kB).
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=256 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$corpus" "$build/seeds/$target" "$root/tests/fuzz/regressions/$target" >"$log" 2>&1
  echo $? >"$log.rc"
}

# A target is one process on one processor for its whole time, so the targets run side by side,
# as many at a time as there are processors (FUZZ_JOBS), and each still fuzzes for its time.
targets=(load_save script decode edit abc)
rm -f "$build"/fuzz-*.log.rc
jobs=${FUZZ_JOBS:-$(nproc)}
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run "$target" &
  running=$((running + 1))
done
wait

failed=0
total=0
for target in "${targets[@]}"; do
  log="$build/fuzz-$target.log"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  total=$((total + ${runs:-0}))
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "fuzz: $target FAILED after ${runs:-?} runs; the log is $log, the input in $build/findings/"
    report "$target" "$log"
  else
    echo "fuzz: $target: ${runs:-0} runs, no finding"
  fi
done
echo "fuzz: $total runs in all"
exit $failed
