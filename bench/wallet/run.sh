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
# The machine is shared: rounds alternate between the two commands so that a change of load
# weighs on both, and the medians are taken over all rounds.
rounds=${ROUNDS:-8}
for round in $(seq "$rounds"); do
  hyperfine --warmup 2 --runs "${RUNS_PER_ROUND:-6}" --export-json "$work/unlock-$round.json" \
    -n "argon2 command line" "printf password | argon2 $salt -id -t 2 -k 19456 -p 1 -l 32 -r" \
    -n "wallet unlock" "printf password | '$build/unlock_once' '$work/data'" >/dev/null
done

"$build/wallet_benchmarks" --benchmark_format=json --benchmark_out="$work/inprocess.json" --benchmark_out_format=json >/dev/null

echo "## Wallet"
echo
echo "Measured by \`bench/wallet/run.sh\` on $(date -u +%Y-%m-%d), Release build, $(nproc) cores shared with other builds (load average $(cut -d' ' -f1 /proc/loadavg)); ratios are taken within one run."
echo
node -e '
const fs = require("fs");
const [work, rounds] = process.argv.slice(1);
const times = [[], []];
for (let round = 1; round <= Number(rounds); round++)
  JSON.parse(fs.readFileSync(`${work}/unlock-${round}.json`)).results.forEach((r, i) => times[i].push(...r.times));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2; };
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.round(q * (xs.length - 1))];
const ms = (s) => (s * 1000).toFixed(1);
const [peer, ours] = times;
console.log(`Unlock latency: process start, one Argon2id derivation (19 456 KiB, t=2, p=1) and, for the wallet, reading the key file, AES-256-GCM open and key parse; the password comes on stdin for both. hyperfine, ${rounds} alternating rounds, ${ours.length} runs each. Target: within 5 % of the argon2 command line.`);
console.log();
console.log("| command | median ms | p10 ms | p90 ms | ratio to peer (median) |");
console.log("|---|---|---|---|---|");
for (const [name, xs] of [["wallet unlock (`unlock_once`)", ours], ["peer: `argon2` command line (Debian)", peer]])
  console.log(`| ${name} | ${ms(median(xs))} | ${ms(quantile(xs, 0.1))} | ${ms(quantile(xs, 0.9))} | ${(median(xs) / median(peer)).toFixed(3)} |`);
console.log();
const bench = JSON.parse(fs.readFileSync(process.argv[3])).benchmarks;
const get = (name) => bench.find((b) => b.name.split("/")[0] === name);
const lock = get("sign_under_session_lock"), bare = get("sign_without_lock"), unlock = get("unlock_key_file");
console.log("In process (Google Benchmark):");
console.log();
console.log("| measure | figure | ratio to peer |");
console.log("|---|---|---|");
console.log(`| signatures per second with the session lock taken (\`WalletState::with_signer\`) | ${Math.round(lock.items_per_second)} | ${(lock.items_per_second / bare.items_per_second).toFixed(3)} |`);
console.log(`| peer: the bare signature (RFC 6979, recovery id) without the lock | ${Math.round(bare.items_per_second)} | 1.000 |`);
console.log(`| one unlock of the key file (\`load_and_decrypt_signer\`) | ${unlock.real_time.toFixed(1)} ms | |`);
' "$work" "$rounds" "$work/inprocess.json"
