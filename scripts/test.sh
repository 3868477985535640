#!/usr/bin/env bash
# Runs every test suite of the project, after `make ui`. Each suite runs even when an earlier one
# failed; the last line sums them up and the exit status is non-zero when any failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
asan_dir=${ASAN_BUILD_DIR:-native/build-asan}

passed=0
failed=0
failed_names=()
timings=()

# Runs one suite and keeps its outcome and wall time for the summary, so a slow CI run shows where
# its minutes went.
suite() {
  local name=$1 started=${suite_started:-$SECONDS} outcome
  shift
  echo
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
    outcome=passed
  else
    failed=$((failed + 1))
    failed_names+=("$name")
    outcome=FAILED
  fi
  timings+=("$(printf '%5d s  %-6s  %s' $((SECONDS - started)) "$outcome" "$name")")
}

# One build with AddressSanitizer and UBSan serves the unit tests and the real window's tests. Line
# tables (-g1) are all a sanitizer report needs and compile a fifth faster than full debug information.
build_native() {
  local log="$root/$asan_dir.log"
  mkdir -p "$(dirname "$log")"
  if ! { cmake -S native -B "$asan_dir" -DCMAKE_BUILD_TYPE=Debug -DTALVO_SANITIZE=ON -DTALVO_UI_DIST="$root/dist" \
           -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 $(scripts/fast-linker-flag.sh) \
           $(scripts/updater-key-flag.sh) && cmake --build "$asan_dir" -j"$jobs"; } >"$log" 2>&1; then
    grep -E 'error|Error' "$log" | head -40
    return 1
  fi
}

native_unit_tests() {
  ctest --test-dir "$asan_dir" -j"$jobs" --output-on-failure -E '_integration$'
}

# WebKit's and GTK's own allocations outlive the window on purpose; leak reports there are noise.
native_window_tests() {
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$asan_dir" --output-on-failure -R '_integration$'
}

# A single-threaded suite can run in the background beside another one, so both cores work;
# finish_suite waits for it, shows its output and records it with its own wall time.
declare -A background_pid background_log background_started
start_suite() {
  local name=$1
  shift
  background_log[$name]=$(mktemp)
  background_started[$name]=$SECONDS
  "$@" >"${background_log[$name]}" 2>&1 &
  background_pid[$name]=$!
}
finish_suite() {
  suite_started=${background_started[$1]} suite "$1" background_outcome "$1"
}
background_outcome() {
  local status=0
  wait "${background_pid[$1]}" || status=$?
  cat "${background_log[$1]}"
  rm -f "${background_log[$1]}"
  return $status
}

npm_suite() {
  local folder=$1 script=$2
  [[ -f $folder/package.json ]] && (cd "$folder" && npm run --silent "$script")
}

has_script() {
  [[ -f $1/package.json ]] && node -e 'process.exit(JSON.parse(require("fs").readFileSync(process.argv[1])).scripts?.[process.argv[2]] ? 0 : 1)' "$1/package.json" "$2"
}

suite "native build (sanitizers)" build_native
suite "native unit tests" native_unit_tests
suite "native window tests" native_window_tests
# Every fuzz target for a few seconds from its seed corpus, after its kept regression inputs.
suite "fuzz (short)" env FUZZ_SECONDS="${FUZZ_SECONDS:-5}" JOBS="$jobs" scripts/fuzz.sh
# WebKitWebDriver sessions fail against the sanitized program, so the in-host tests drive the program
# as `make build` makes it. Its build runs at the lowest priority beside the platform and UI suites,
# which leave a core idle much of the time, and is awaited just before the in-host tests.
release_program() {
  { cmake -S native -B native/build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_UI_DIST="$root/dist" \
      $(scripts/fast-linker-flag.sh) $(scripts/updater-key-flag.sh) &&
    nice -n 19 cmake --build native/build -j"$jobs" --target talvo-games-and-clubs; } >"$root/native/build.log" 2>&1 ||
    { grep -E 'error|Error' "$root/native/build.log" | head -40; return 1; }
}
has_script e2e test && start_suite "native build (release, for the in-host tests)" release_program
has_script platform test && suite "platform test" npm_suite platform test
# The two type checks are single-threaded: they run side by side.
has_script platform typecheck && start_suite "platform typecheck" npm_suite platform typecheck
has_script ui typecheck && suite "ui typecheck" npm_suite ui typecheck
has_script platform typecheck && finish_suite "platform typecheck"
for script in test e2e; do
  has_script ui "$script" && suite "ui $script" npm_suite ui "$script"
done
if has_script e2e test; then
  finish_suite "native build (release, for the in-host tests)"
  export TALVO_PROGRAM="$root/native/build/talvo-games-and-clubs"
  suite "in-host end-to-end" npm_suite e2e test
fi

echo
printf '%s\n' "${timings[@]}"
if ((failed > 0)); then echo "Failed suites: ${failed_names[*]}"; fi
echo "suites: $passed passed, $failed failed"
((failed == 0))
