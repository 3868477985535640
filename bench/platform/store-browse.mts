// The store's browse (`games.browse`, first page of 24) over a catalogue of BENCH_GAMES games
// (default 100 000: the demo catalogue, then generated games by the seeding command), each measured
// next to a named peer in one run:
//
//  1. For each sort, a genre, a platform, the home page's free row and a search, in the backend's process
//     (`Backend.runQuery`, one at a time; p50 and calls per second). Peer: the same index rows and
//     games read by prepared SQLite statements and JSON.parse.
//  2. The default page over the HTTP API, 8 concurrent `ConvexHttpClient` calls. Peer: a bare HTTP
//     server answering the same page, computed once.
//
// Run with bench/platform/store-browse.sh; figures go to bench/RESULTS.md.
import { writeFileSync } from "node:fs";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load } from "../shared/platform.mts";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";
import { startServerProcess } from "../shared/serverProcess.mts";
import { concurrentPerSecond } from "../shared/stats.mts";

const here = path.dirname(fileURLToPath(import.meta.url));
const { ConvexHttpClient } = await load("convex/browser");
const { anyApi } = await load("convex/server");
const api = anyApi as any;

const GAMES = Number(process.env.BENCH_GAMES ?? 100_000);
const SECONDS = Number(process.env.BENCH_SECONDS ?? 3);
const HTTP_CONCURRENCY = 8;

const { nextReply, ask } = startServerProcess(path.join(here, "store-process.mts"));
const { plainHttpUrl } = await nextReply();

try {
  const { total, demoSeconds, generateSeconds, backendUrl } = await ask({ cmd: "seed", games: GAMES });
  const { results } = await ask({ cmd: "measure", seconds: SECONDS });
  const http = new ConvexHttpClient(backendUrl, { logger: false });
  const browseArgs = { paginationOpts: { cursor: null, numItems: 24 } };
  const body = JSON.stringify({ path: "games:browse", format: "convex_encoded_json", args: [browseArgs] });
  const plainCall = () =>
    fetch(plainHttpUrl, { method: "POST", body, headers: { "Content-Type": "application/json" } }).then((r) => r.json());
  // One-second turns, alternating, so that the machine's load falls on both alike.
  let overHttp = 0;
  let plain = 0;
  for (let turn = 0; turn < SECONDS; turn++) {
    overHttp += (await concurrentPerSecond(() => http.query(api.games.browse, browseArgs), 1, HTTP_CONCURRENCY)) / SECONDS;
    plain += (await concurrentPerSecond(plainCall, 1, HTTP_CONCURRENCY)) / SECONDS;
  }

  const ms = (n: number) => n.toFixed(2);
  const qps = (n: number) => Math.round(n).toLocaleString("en-US");
  const ratio = (a: number, b: number) => (a / b).toFixed(2);
  const section = [
    "## Local backend: the store's browse",
    "",
    `Measured by \`BENCH_GAMES=${GAMES} bench/platform/store-browse.sh\` on ${new Date().toISOString().slice(0, 10)}: Node ${process.version}, ` +
      `${total.toLocaleString("en-US")} approved games (the demo catalogue, seeded in ${demoSeconds.toFixed(0)} s, then generated games ` +
      `written by the seeding command \`npm run seed:games\` in ${generateSeconds.toFixed(0)} s), ` +
      `backend in its own process, ${availableParallelism()} cores, load average ${loadavg()[0].toFixed(1)} at the end of the run; ` +
      "absolute figures vary with the machine's load, the ratios are taken within one run.",
    "",
    "First page of 24 of `games.browse`, in the backend's process (`Backend.runQuery`, one call at a time, engine and peer in " +
      "alternating turns): a new call each time (a new pagination id: the query runs) and the same call again (the engine " +
      "answers a result no commit has changed since). " +
      "Each list reads one index of the store's index tables (a listing row per game, a row per genre and per platform " +
      "of it) and the page's games; a search reads the word index, the matches' listing rows and ranks them. " +
      "Peer: the same index rows and games by prepared SQLite statements + JSON.parse (and the same ranking).",
    "",
    "| first page | cards | p50 ms, new call | calls/s, new call | calls/s, same call again | peer calls/s | ratio to peer, new call | ratio to peer, same call again |",
    "|---|---|---|---|---|---|---|---|",
    ...results.map(
      (r: any) =>
        `| ${r.name} | ${r.rows} | ${ms(r.fresh.p50)} | ${qps(r.fresh.perSecond)} | ${qps(r.reused.perSecond)} | ${qps(r.peer.perSecond)} | ` +
        `${ratio(r.fresh.perSecond, r.peer.perSecond)} | ${ratio(r.reused.perSecond, r.peer.perSecond)} |`,
    ),
    "",
    "| the default first page over HTTP | calls/s | ratio to its peer |",
    "|---|---|---|",
    `| over the HTTP API, ${HTTP_CONCURRENCY} concurrent \`ConvexHttpClient\` calls (the same call: its result reused) | ${qps(overHttp)} | ${ratio(overHttp, plain)} |`,
    `| peer: bare HTTP server answering the same page, ${HTTP_CONCURRENCY} concurrent fetches | ${qps(plain)} | 1.00 |`,
    "",
    "",
  ].join("\n");
  console.log(section);

  writeFileSync(RESULTS_FILE, resultsWithSection(section).replace(/\n+$/, "\n"));
} finally {
  await ask({ cmd: "close" });
}
