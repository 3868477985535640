#!/usr/bin/env bash
# Builds the libFuzzer targets of native/fuzz (clang, AddressSanitizer + UBSan, own build folder),
# replays every kept regression input, then fuzzes each target for FUZZ_SECONDS from its seed
# corpus, JOBS targets at a time. Exits non-zero on a build failure or any finding; the input that
# found it is kept in <build folder>/findings/<target>/.
#   FUZZ_SECONDS   seconds per target (default 120)
#   JOBS           build jobs, and targets fuzzed at once (default 2)
#   FUZZ_TARGETS   space-separated subset of targets (default: all)
#   FUZZ_BUILD_DIR build folder (default native/build-fuzz)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-120}
build=${FUZZ_BUILD_DIR:-native/build-fuzz}
jobs=${JOBS:-2}

compiler() {
  for version in 16 15 14; do
    command -v "clang++-$version" >/dev/null && { echo "$version"; return; }
  done
  return 1
}
version=$(compiler) || { echo "fuzz: no clang++ found (scripts/apt-packages.txt lists it)"; exit 1; }

log="$root/$build.log"
mkdir -p "$(dirname "$log")"
if ! { cmake -S native/fuzz -B "$build" -DCMAKE_C_COMPILER="clang-$version" -DCMAKE_CXX_COMPILER="clang++-$version" \
         -DTALVO_UI_DIST="$root/dist" $("$root/scripts/fast-linker-flag.sh") && cmake --build "$build" -j"$jobs"; } >"$log" 2>&1; then
  grep -E 'error|Error' "$log" | head -40
  exit 1
fi

targets=${FUZZ_TARGETS:-$(cd native/fuzz && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')}
# Leaks in the program's one-time state (the dispatcher's shared state lives for the whole run)
# are not findings; a leak per input shows as growing memory, which -rss_limit_mb catches.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Replays one target's kept regression inputs, then fuzzes it; prints its outcome in one write, so
# the reports of targets running side by side do not interleave.
fuzz_target() {
  local target=$1 report
  local program="$build/fuzz_$target" findings="$build/findings/$target" corpus="$build/corpus/$target"
  local log="$build/$target.log"
  mkdir -p "$findings" "$corpus"
  local regressions=(native/fuzz/regressions/"$target"/*)
  if [[ -e ${regressions[0]} ]] && ! "$program" -runs=1 "${regressions[@]}" >"$log" 2>&1; then
    printf 'fuzz: %s fails a kept regression input\n%s\n' "$target" "$(tail -30 "$log")"
    return 1
  fi
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "native/fuzz/corpus/$target" >"$log" 2>&1; then
    local runs
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$')
    echo "fuzz: $target: ${seconds}s, ${runs:-?} inputs, no finding"
  else
    report=$(grep -A25 -m1 -E 'ERROR|runtime error|deadly signal' "$log")
    printf 'fuzz: %s: FINDING (input kept in %s)\n%s\n' "$target" "$findings" "$report"
    return 1
  fi
}

# Each fuzzer is one single-threaded process: JOBS of them run at once, each for its full time.
status=0
running=0
for target in $targets; do
  fuzz_target "$target" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
