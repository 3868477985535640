#!/usr/bin/env bash
# Bridge and window benchmarks of the desktop program against a minimal WebKitGTK window
# (peer_window.c). Prints a Markdown section for bench/RESULTS.md.
#   bench/bridge/run.sh [program]     (default: native/build/talvo-games-and-clubs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=$(realpath "${1:-$root/native/build/talvo-games-and-clubs}")
runs=${RUNS:-9}
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peer="$work/peer_window"
# shellcheck disable=SC2046
gcc -O2 -o "$peer" "$here/peer_window.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)

round_trip() { "${xvfb[@]}" dbus-run-session -- python3 "$here/page_round_trip.py" "$1" 100 2>/dev/null | tail -1; }
field() { node -e 'console.log(JSON.parse(process.argv[1])[process.argv[2]])' "$1" "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

ours_trip=$(round_trip "$program")
peer_trip=$(round_trip "$peer")

# Start to first paint, alternating the two programs, each run in a fresh Xvfb and D-Bus session.
: > "$work/ours.txt"; : > "$work/peer.txt"
for _ in $(seq "$runs"); do
  for who in ours peer; do
    binary=$program; [ "$who" = peer ] && binary=$peer
    "${xvfb[@]}" dbus-run-session -- python3 "$here/start_to_paint.py" "$binary" 2>/dev/null | tail -1 >> "$work/$who.txt"
  done
done
ours_paint=$(median < "$work/ours.txt")
peer_paint=$(median < "$work/peer.txt")

# The headless command line: per-call cost from the slope between 0 and 20 000 requests in one process.
requests="$work/requests.jsonl"
for _ in $(seq 20000); do echo '{"command":"pyrel_node_logs"}'; done > "$requests"
export HOME="$work/home"
mkdir -p "$HOME"
hyperfine --warmup 2 --runs 10 --export-json "$work/cli.json" \
  "'$program' --batch < /dev/null" "'$program' --batch < '$requests'" >/dev/null 2>&1
per_call=$(node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1])).results;
  console.log(((r[1].median - r[0].median) / 20000 * 1000).toFixed(4))' "$work/cli.json")

size=$(stat -c %s "$program")
strip -o "$work/stripped" "$program"

echo "## Bridge and window"
echo
echo "Measured by \`bench/bridge/run.sh\` on $(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) at the end."
echo "Peer: \`bench/bridge/peer_window.c\`, the least a WebKitGTK 4.1 program does to show the same page in"
echo "a 1280×720 window and answer the same \`invoke\` wire with a fixed reply on its main thread."
echo
echo "| figure | program | peer | ratio |"
echo "|---|---|---|---|"
echo "| round trip of a trivial sync command from the page, median of 100 batches of 100 calls, ms | $(field "$ours_trip" median_ms) | $(field "$peer_trip" median_ms) | $(ratio "$(field "$ours_trip" median_ms)" "$(field "$peer_trip" median_ms)") |"
echo "| the same, p99 of the batch means, ms | $(field "$ours_trip" p99_ms) | $(field "$peer_trip" p99_ms) | $(ratio "$(field "$ours_trip" p99_ms)" "$(field "$peer_trip" p99_ms)") |"
echo "| start to first paint (spawn → the page's second animation frame), median of $runs, ms | $ours_paint | $peer_paint | $(ratio "$ours_paint" "$peer_paint") |"
echo
echo "Start-to-paint runs, ms: program $(tr '\n' ' ' < "$work/ours.txt")/ peer $(tr '\n' ' ' < "$work/peer.txt")"
echo
echo "- Headless \`--batch\`: ${per_call} ms per call (median slope between 0 and 20 000 calls, hyperfine)"
echo "- Binary size: $((size / 1024)) KiB as built, $(($(stat -c %s "$work/stripped") / 1024)) KiB stripped (embedded UI included)"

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
  echo "- CPU with the UI shown and left alone: $(awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" "BEGIN {printf \"%.2f\", (b - a) * 100 / hz / 10}") % of one core over 10 s"
  kill $pid' "$program" 2>/dev/null | grep '^- '
