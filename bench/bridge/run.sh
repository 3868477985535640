#!/usr/bin/env bash
# Bridge and window benchmarks of the desktop program. Prints a Markdown section for bench/RESULTS.md.
#   bench/bridge/run.sh [program]     (default: native/build/talvo-games-and-clubs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=$(realpath "${1:-$root/native/build/talvo-games-and-clubs}")
runs=${RUNS:-7}
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")

echo "## Bridge and window"
echo
echo "Program: \`$(basename "$program")\`, $(nproc) cores, $(date -u +%Y-%m-%d)."
echo

page=$("${xvfb[@]}" dbus-run-session -- python3 "$here/page_round_trip.py" "$program" 100 2>/dev/null | tail -1)
echo "- Page → native → page round trip of a trivial sync command (10 000 calls in batches of 100): $page"

# The headless command line: per-call cost from the slope between 0 and 20 000 requests in one process.
requests=$(mktemp)
for _ in $(seq 20000); do echo '{"command":"pyrel_node_logs"}'; done > "$requests"
export HOME=$(mktemp -d)
hyperfine --warmup 2 --runs 10 --export-json "$HOME/cli.json" \
  "'$program' --batch < /dev/null" "'$program' --batch < '$requests'" >/dev/null
per_call=$(node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1])).results;
  console.log(((r[1].median - r[0].median) / 20000 * 1000).toFixed(4))' "$HOME/cli.json")
echo "- Headless \`--batch\`: ${per_call} ms per call (median slope over 20 000 calls, hyperfine)"

samples=()
for _ in $(seq "$runs"); do
  samples+=("$("${xvfb[@]}" dbus-run-session -- python3 "$here/start_to_paint.py" "$program" 2>/dev/null | tail -1)")
done
median=$(printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "- Start to first paint, fresh Xvfb and D-Bus session each run: median ${median} ms (runs: ${samples[*]})"

size=$(stat -c %s "$program")
stripped=$(mktemp)
strip -o "$stripped" "$program"
echo "- Binary size: $((size / 1024)) KiB as built, $(($(stat -c %s "$stripped") / 1024)) KiB stripped (embedded UI included)"

# Memory and idle CPU with the embedded UI loaded: the program and its WebKit helper processes.
"${xvfb[@]}" dbus-run-session -- bash -c '
  NO_AT_BRIDGE=1 "$0" >/dev/null 2>&1 & pid=$!
  sleep 8
  pids="$pid $(pgrep -P $pid | tr "\n" " ")"
  rss=0; pss=0
  for p in $pids; do
    r=$(awk "/^Rss:/ {print \$2}" /proc/$p/smaps_rollup 2>/dev/null || echo 0)
    s=$(awk "/^Pss:/ {print \$2}" /proc/$p/smaps_rollup 2>/dev/null || echo 0)
    rss=$((rss + r)); pss=$((pss + s))
  done
  ticks() { for p in $pids; do awk "{print \$14 + \$15}" /proc/$p/stat 2>/dev/null; done | awk "{s += \$1} END {print s}"; }
  t0=$(ticks)
  sleep 10
  t1=$(ticks)
  echo "- Memory with the UI loaded and idle ($(echo $pids | wc -w) processes): RSS $((rss / 1024)) MiB, PSS $((pss / 1024)) MiB"
  echo "- Idle CPU with the UI shown: $(awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" "BEGIN {printf \"%.2f\", (b - a) * 100 / hz / 10}") % of one core over 10 s"
  kill $pid' "$program" 2>/dev/null | grep '^- '
