#!/usr/bin/env bash
# Download benchmarks: the headless `--invoke download_game` against the command-line tools, both
# fetching from the same loopback server. Prints a Markdown section for bench/RESULTS.md.
#   bench/download/run.sh [build-dir]   (default: bench/out/download/build, a Release build made here)
# ROUNDS (default 2) and RUNS_PER_ROUND (default 3) set the hyperfine rounds; with the build made,
# a run takes about 3 minutes on an idle two-core machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/bench/out/download"
build=$(realpath -m "${1:-$out/build}")
mkdir -p "$out/dist" && echo '<html></html>' > "$out/dist/index.html"
if [[ -z ${1:-} ]]; then
  cmake -S "$root/native" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVO_UI_DIST="$out/dist" >/dev/null
  cmake --build "$build" -j2 --target talvo-games-and-clubs loopback_file_server >/dev/null
fi
program="$build/talvo-games-and-clubs"

python3 "$here/make_fixtures.py" "$out/files"
work=$(mktemp -d "$out/run.XXXXXX")
"$build/tests/download/loopback_file_server" "$out/files" > "$work/port" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
while [[ ! -s $work/port ]]; do sleep 0.1; done
url="http://127.0.0.1:$(head -1 "$work/port")"
big_sha=$(sha256sum "$out/files/big.bin" | cut -d' ' -f1)
zip_sha=$(sha256sum "$out/files/build.zip" | cut -d' ' -f1)
tiny_sha=$(sha256sum "$out/files/tiny.zip" | cut -d' ' -f1)
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"

# One small script per command, so that hyperfine runs each the same way.
command_file() {
  local name=$1
  shift
  printf '#!/bin/sh\n%s\n' "$*" > "$work/$name.sh"
  chmod +x "$work/$name.sh"
}
invoke() { printf "exec '%s' --invoke download_game '%s' >/dev/null" "$program" "$1"; }
args() { printf '{"gameId":"bench","url":"%s","version":"1","sha256":"%s","launchPath":"%s","installRoot":"%s"}' "$@"; }

command_file curl_download "exec curl -sf -o '$work/peer/big.bin' '$url/big.bin'"
command_file ours_download "$(invoke "$(args "$url/big.bin" "$big_sha" big.bin "$work/ours")")"
command_file ours_startup "exec '$program' --invoke available_disk_space '{\"path\":\"$work\"}' >/dev/null"
command_file shell_install "curl -sf -o '$work/peer/build.zip' '$url/build.zip' && sha256sum '$work/peer/build.zip' >/dev/null && mkdir -p '$work/peer/game' && exec bsdtar -xf '$work/peer/build.zip' -C '$work/peer/game'"
command_file ours_install "$(invoke "$(args "$url/build.zip" "$zip_sha" Game/run "$work/ours")")"
command_file shell_tiny "curl -sf -o '$work/peer/tiny.zip' '$url/tiny.zip' && sha256sum '$work/peer/tiny.zip' >/dev/null && mkdir -p '$work/peer/game' && exec bsdtar -xf '$work/peer/tiny.zip' -C '$work/peer/game'"
command_file ours_tiny "$(invoke "$(args "$url/tiny.zip" "$tiny_sha" Game/run "$work/ours")")"
prepare="rm -rf '$work/peer' '$work/ours' && mkdir -p '$work/peer'"

# The machine is shared: rounds alternate the commands so that a change of load weighs on all of
# them, and the medians are taken over every round.
rounds=${ROUNDS:-2}
runs=${RUNS_PER_ROUND:-3}
for round in $(seq "$rounds"); do
  hyperfine --warmup 1 --runs "$runs" --prepare "$prepare" --export-json "$work/download-$round.json" \
    -n curl "$work/curl_download.sh" -n ours "$work/ours_download.sh" -n startup "$work/ours_startup.sh" >/dev/null
  hyperfine --warmup 1 --runs "$runs" --prepare "$prepare" --export-json "$work/install-$round.json" \
    -n shell "$work/shell_install.sh" -n ours "$work/ours_install.sh" >/dev/null
  hyperfine --warmup 1 --runs "$runs" --prepare "$prepare" --export-json "$work/tiny-$round.json" \
    -n shell "$work/shell_tiny.sh" -n ours "$work/ours_tiny.sh" >/dev/null
done
eval "$prepare"
python3 "$here/transfer_rounds.py" "$((rounds * runs))" "$program" "$(args "$url/big.bin" "$big_sha" big.bin "$work/ours")" \
  "$(args "$url/big.bin" "" big.bin "$work/ours")" "$url/big.bin" "$work/peer/big.bin" "$work/ours" > "$work/transfer.json"
python3 "$here/install_phases.py" "$runs" "$program" "$work/ours" "build=$(args "$url/build.zip" "$zip_sha" Game/run "$work/ours")" \
  "tiny=$(args "$url/tiny.zip" "$tiny_sha" Game/run "$work/ours")" > "$work/phases.json"

echo "## Downloads"
echo
echo "Measured by \`bench/download/run.sh\` on $(date -u +%Y-%m-%d), Release build, $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) at the end; ratios are taken within one run. Server: the tests' loopback server (sendfile) on 127.0.0.1; every command writes into the same file system; each run starts from an empty folder."
echo
node -e '
const fs = require("fs");
const [work, rounds] = process.argv.slice(1);
const collect = (kind) => {
  const times = {};
  for (let round = 1; round <= Number(rounds); round++)
    for (const r of JSON.parse(fs.readFileSync(`${work}/${kind}-${round}.json`)).results) (times[r.command] ??= []).push(...r.times);
  return times;
};
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2; };
const s = (x) => x.toFixed(3);
const t = JSON.parse(fs.readFileSync(`${work}/transfer.json`));
const speed = t.median_bytes_per_second;
const mb = (x) => (x / 1e6).toFixed(0);
console.log(`Download of a 500 MB single-file build (installing it is one rename). Transfer throughput, ${t.runs} alternating runs each: ours from the first "downloading" line to the "extracting" line (so with the SHA-256 of the whole file known), curl by its own \`%{speed_download}\`. Targets: ≥ 0.95 of curl; checked ≥ 0.9 of the unchecked transfer.`);
console.log();
console.log("| transfer | median MB/s | throughput ratio to curl | ratio to the unchecked transfer |");
console.log("|---|---|---|---|");
for (const [name, key] of [["`download_game`, SHA-256 checked (hashed on its own thread while downloading)", "checked"], ["`download_game`, empty checksum", "unchecked"], ["peer: `curl -o file`", "curl"]])
  console.log(`| ${name} | ${mb(speed[key])} | ${(speed[key] / speed.curl).toFixed(3)} | ${(speed[key] / speed.unchecked).toFixed(3)} |`);
console.log();
const d = collect("download");
console.log(`The same download as whole commands (hyperfine, ${d.curl.length} runs each over ${rounds} alternating rounds). The headless command line is the desktop program, which loads GTK and WebKit (its window module) only when it opens the window; its start-up alone is the last row.`);
console.log();
console.log("| command | median s | time ratio to curl |");
console.log("|---|---|---|");
for (const [name, key] of [["`--invoke download_game`, SHA-256 checked", "ours"], ["peer: `curl -o file`", "curl"], ["start-up alone: `--invoke available_disk_space`", "startup"]])
  console.log(`| ${name} | ${s(median(d[key]))} | ${(median(d[key]) / median(d.curl)).toFixed(3)} |`);
console.log();
const installs = (kind, title) => {
  const i = collect(kind);
  console.log(`${title}: download, SHA-256 check, unpack, as whole commands (start-up included), ${i.ours.length} runs each.`);
  console.log();
  console.log("| command | median s | time ratio to the pipeline |");
  console.log("|---|---|---|");
  for (const [name, key] of [["`--invoke download_game`", "ours"], ["peer: `curl -o f && sha256sum f && bsdtar -xf f`", "shell"]])
    console.log(`| ${name} | ${s(median(i[key]))} | ${(median(i[key]) / median(i.shell)).toFixed(3)} |`);
  console.log();
};
const size = (file) => (fs.statSync(file).size / 1e6).toFixed(0);
installs("install", `Whole install of a 2 000-file game build (${size(process.argv[3])} MB ZIP, Deflate), target ≤ 0.5 of the shell pipeline`);
installs("tiny", `Whole install of a 10 000-file build of small files (${size(process.argv[4])} MB ZIP, 100 bytes to 4 KB each, Deflate), target ≤ 0.6 of the shell pipeline`);
const phases = JSON.parse(fs.readFileSync(`${work}/phases.json`));
console.log(`Where the time of the two installs goes (median of ${phases.runs} runs each, timed from the progress lines as they arrive; CPU: user and system time of every thread of the program):`);
console.log();
console.log("| build | start-up s | transfer and checksum s | unpacking and record s | exit s | whole s | CPU s |");
console.log("|---|---|---|---|---|---|---|");
for (const [name, key] of [["2 000 files", "build"], ["10 000 small files", "tiny"]]) {
  const p = phases.phases[key];
  console.log(`| ${name} | ${s(p["start-up"])} | ${s(p["transfer and checksum"])} | ${s(p["unpacking and record"])} | ${s(p.exit)} | ${s(p.whole)} | ${s(p.cpu)} |`);
}
console.log();
const p = t.progress;
console.log(`Progress messages during the checked 500 MB runs, timed as the lines arrive: a median of ${p.median_messages} "downloading" messages per run, at most ${p.highest_rate.toFixed(1)} per second; median gap ${p.median_gap_ms.toFixed(1)} ms, smallest ${p.smallest_gap_ms.toFixed(1)} ms (the sender keeps 100 ms between them; pipe and scheduling delays on the way can bring two arrivals closer).`);
' "$work" "$rounds" "$out/files/build.zip" "$out/files/tiny.zip"
