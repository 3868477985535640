#!/usr/bin/env bash
# Wallet benchmarks. Prints a Markdown section for bench/RESULTS.md.
#   bench/wallet/run.sh [native-dir]     (default: the repository's native/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=$(realpath "${1:-$root/native}")
build="$root/bench/out/wallet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist" && echo '<html></html>' > "$work/dist/index.html"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALVO_NATIVE_DIR="$native" -DTALVO_UI_DIST="$work/dist" >/dev/null
cmake --build "$build" -j2 --target make_key_file unlock_once wallet_benchmarks >/dev/null

# The same Argon2id parameters as the key file: 19 456 KiB, 2 passes, 1 lane, 32 bytes; a 32-byte salt.
printf 'password' | "$build/make_key_file" "$work/data"
salt=saltsaltsaltsaltsaltsaltsaltsalt
unlock=("$build/unlock_once" "$work/data")
[ "$(printf password | "${unlock[@]}")" = 0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266 ] || { echo "unlock_once failed" >&2; exit 1; }
# Each command is also timed as a bare process start (usage text, no work), so that the library
# loading of either program can be told apart from the unlock itself. The machine is shared:
# rounds alternate between the commands so that a change of load weighs on all of them.
rounds=${ROUNDS:-8}
for round in $(seq "$rounds"); do
  hyperfine -i --warmup 2 --runs "${RUNS_PER_ROUND:-6}" --export-json "$work/unlock-$round.json" \
    "printf password | argon2 $salt -id -t 2 -k 19456 -p 1 -l 32 -r" \
    "printf password | argon2 -h" \
    "printf password | '$build/unlock_once' '$work/data'" \
    "printf password | '$build/unlock_once'" >/dev/null 2>&1
done

"$build/wallet_benchmarks" --benchmark_format=json --benchmark_out="$work/inprocess.json" --benchmark_out_format=json >/dev/null

echo "## Wallet"
echo
echo "Measured by \`bench/wallet/run.sh\` on $(date -u +%Y-%m-%d), Release build, $(nproc) cores shared with other builds (load average $(cut -d' ' -f1 /proc/loadavg)); ratios are taken within one run."
echo
node -e '
const fs = require("fs");
const [work, rounds, inprocess] = process.argv.slice(1);
// Per command: every wall time of every round, and the mean CPU time (user + system) over rounds.
const wall = [[], [], [], []], cpu = [0, 0, 0, 0];
for (let round = 1; round <= Number(rounds); round++)
  JSON.parse(fs.readFileSync(`${work}/unlock-${round}.json`)).results.forEach((r, i) => {
    wall[i].push(...r.times);
    cpu[i] += (r.user + r.system) / Number(rounds);
  });
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2; };
const ms = (s) => (s * 1000).toFixed(1);
const [peer, peerStart, ours, oursStart] = [0, 1, 2, 3];
const row = (name, whole, start) => {
  const c = cpu[whole] - cpu[start], w = median(wall[whole]) - median(wall[start]);
  const pc = cpu[peer] - cpu[peerStart], pw = median(wall[peer]) - median(wall[peerStart]);
  return `| ${name} | ${ms(c)} | ${ms(cpu[whole])} | ${ms(w)} | ${(c / pc).toFixed(3)} | ${(cpu[whole] / cpu[peer]).toFixed(3)} | ${(w / pw).toFixed(3)} |`;
};
console.log(`Unlock latency: one Argon2id derivation (19 456 KiB, t=2, p=1) and, for the wallet, reading the key file, AES-256-GCM open and key parse, each in a fresh process with the password on stdin. hyperfine, ${rounds} alternating rounds, ${wall[ours].length} runs per command. The unlock is the whole run less a bare start of the same program (its usage text), so the libraries each program loads at start are not counted as unlock work (in the desktop program they are loaded long before an unlock). The work is single-threaded: on an idle machine its latency equals its CPU time; on this loaded machine the wall clock mostly measures waiting for a core, so the CPU ratios are the ones to read. Target: within 5 % of the argon2 command line.`);
console.log();
console.log("| command | unlock CPU ms | whole run CPU ms | unlock wall ms (median) | unlock CPU ratio to peer | whole run CPU ratio | unlock wall ratio |");
console.log("|---|---|---|---|---|---|---|");
console.log(row("wallet unlock (`unlock_once`)", ours, oursStart));
console.log(row("peer: `argon2` command line (Debian)", peer, peerStart));
console.log();
const bench = JSON.parse(fs.readFileSync(inprocess)).benchmarks;
const get = (name) => bench.find((b) => b.name.split("/")[0] === name);
const lock = get("sign_under_session_lock"), bare = get("sign_without_lock"), unlock = get("unlock_key_file");
console.log("In process (Google Benchmark):");
console.log();
console.log("| measure | figure | ratio to peer |");
console.log("|---|---|---|");
console.log(`| signatures per second with the session lock taken (\`WalletState::with_signer\`) | ${Math.round(lock.items_per_second)} | ${(lock.items_per_second / bare.items_per_second).toFixed(3)} |`);
console.log(`| peer: the bare signature (RFC 6979, recovery id) without the lock | ${Math.round(bare.items_per_second)} | 1.000 |`);
console.log(`| one unlock of the key file (\`load_and_decrypt_signer\`), CPU time | ${unlock.cpu_time.toFixed(1)} ms | |`);
' "$work" "$rounds" "$work/inprocess.json"
