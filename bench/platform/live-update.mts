// Live-update latency and paginated-query throughput of the local backend,
// each measured next to a named peer in the same run. The backend and the
// peers run in backend-process.mts; the clients run here.
//
//  1. From sending a mutation on one `ConvexClient` until 200 subscribed
//     `ConvexClient`s hold the new result: one query shared by all, and 200
//     signed-in users each with a query of their own (it reads the caller),
//     all of which the mutation makes run again. Peer: a bare `ws` server
//     broadcasting a message of the same size to 200 sockets.
//  2. The first page (24) of a paginated query over 2 000 documents, in the
//     backend's process (peer: the same rows read straight from SQLite) and
//     over the HTTP API (peer: a bare HTTP server answering the same page).
//
// The store's `games.browse` has its own benchmark: store-browse.sh.
// Run with bench/platform/live-update.sh; figures go to bench/RESULTS.md.
import { writeFileSync } from "node:fs";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load } from "../shared/platform.mts";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";
import { startServerProcess } from "../shared/serverProcess.mts";
import { concurrentPerSecond, summary } from "../shared/stats.mts";

const here = path.dirname(fileURLToPath(import.meta.url));

const { ConvexClient, ConvexHttpClient } = await load("convex/browser");
const { anyApi } = await load("convex/server");
const wsModule = await load("ws");
const WebSocket = wsModule.WebSocket ?? wsModule.default;

const api = anyApi as any;
const CLIENTS = Number(process.env.BENCH_CLIENTS ?? 200);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 50);
const SECONDS = Number(process.env.BENCH_SECONDS ?? 3);
const DOCUMENTS = 2000;
const HTTP_CONCURRENCY = 8;
const PAGE_ARGS = { channel: "catalog", paginationOpts: { cursor: null, numItems: 24 } };

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the server process ---------------------------------------------------------------

const { nextReply, ask } = startServerProcess(path.join(here, "backend-process.mts"));
const { backendUrl, broadcastUrl, plainHttpUrl } = await nextReply();

// ---- measuring ----------------------------------------------------------------------------

/** Collects, for each round, the delay until all `CLIENTS` receivers saw it. */
class Rounds {
  samples: number[] = [];
  private sentAt = 0;
  private pending = 0;
  private done: () => void = () => {};

  start(): Promise<void> {
    this.pending = CLIENTS;
    this.sentAt = performance.now();
    return new Promise((resolve) => (this.done = resolve));
  }

  arrived() {
    if (this.pending === 0) return;
    this.samples.push(performance.now() - this.sentAt);
    if (--this.pending === 0) this.done();
  }
}

async function convexLatency(tokens: string[] | null) {
  const rounds = new Rounds();
  const writer = new ConvexClient(backendUrl, { logger: false });
  const readers: any[] = [];
  let expected = -1;
  for (let i = 0; i < CLIENTS; i++) {
    const reader = new ConvexClient(backendUrl, { logger: false });
    if (tokens) await new Promise((resolve) => reader.setAuth(async () => tokens[i], resolve));
    // Signed-in readers subscribe to a query that asks who is calling, so each
    // one is a query of its own that the mutation makes run again.
    if (tokens) {
      reader.onUpdate(api.counters.getForCaller, { name: "bench" }, (result: { value: number }) => {
        if (result.value === expected) rounds.arrived();
      });
    } else {
      reader.onUpdate(api.counters.get, { name: "bench" }, (value: number) => {
        if (value === expected) rounds.arrived();
      });
    }
    readers.push(reader);
  }
  let value = (await writer.query(api.counters.get, { name: "bench" })) as number;
  await sleep(1000);
  for (let round = 0; round < ROUNDS; round++) {
    expected = value + 1;
    const allArrived = rounds.start();
    value = await writer.mutation(api.counters.increment, { name: "bench" });
    await allArrived;
    await sleep(20);
  }
  await Promise.all([writer, ...readers].map((client) => client.close()));
  return summary(rounds.samples);
}

async function broadcastLatency() {
  const rounds = new Rounds();
  const open = async (onMessage?: () => void) => {
    const socket = new WebSocket(broadcastUrl);
    if (onMessage) socket.on("message", onMessage);
    await new Promise((resolve) => socket.once("open", resolve));
    return socket;
  };
  const readers = [];
  for (let i = 0; i < CLIENTS; i++) readers.push(await open(() => rounds.arrived()));
  const writer = await open();
  for (let round = 0; round < ROUNDS; round++) {
    const allArrived = rounds.start();
    writer.send("go");
    await allArrived;
    await sleep(20);
  }
  for (const socket of [writer, ...readers]) socket.close();
  return summary(rounds.samples);
}

const queriesPerSecond = (run: () => Promise<unknown>) => concurrentPerSecond(run, SECONDS, HTTP_CONCURRENCY);

// ---- run and report -------------------------------------------------------------------------

try {
  const shared = await convexLatency(null);
  const { tokens } = await ask({ cmd: "tokens", count: CLIENTS });
  const perUser = await convexLatency(tokens);
  const floor = await broadcastLatency();

  const { pageLength } = await ask({ cmd: "seed", documents: DOCUMENTS });
  if (pageLength !== 24) throw new Error(`expected a page of 24, got ${pageLength}`);
  const inProcess = await ask({ cmd: "inProcess", seconds: SECONDS });
  const http = new ConvexHttpClient(backendUrl, { logger: false });
  const overHttp = await queriesPerSecond(() => http.query(api.messages.pageChannel, PAGE_ARGS));
  const plainBody = JSON.stringify({ path: "messages:pageChannel", format: "convex_encoded_json", args: [PAGE_ARGS] });
  const plainHttp = await queriesPerSecond(() =>
    fetch(plainHttpUrl, { method: "POST", body: plainBody, headers: { "Content-Type": "application/json" } }).then((r) => r.json()),
  );

  const ms = (n: number) => n.toFixed(1);
  const qps = (n: number) => Math.round(n).toLocaleString("en-US");
  const ratio = (a: number, b: number) => (a / b).toFixed(2);
  const section = [
    "## Local backend: live updates and paginated queries",
    "",
    `Measured by \`bench/platform/live-update.sh\` on ${new Date().toISOString().slice(0, 10)}: Node ${process.version}, ` +
      `backend in its own process, clients in another, loopback, ${CLIENTS} clients, ${ROUNDS} rounds. ` +
      `${availableParallelism()} cores, load average ${loadavg()[0].toFixed(1)} at the end of the run; ` +
      "absolute figures vary with the machine's load, the ratios are taken within one run.",
    "",
    "Latency from sending a mutation on one `ConvexClient` until every subscribed `ConvexClient` holds the new result. Target: p50 < 20 ms, p99 < 100 ms.",
    "",
    "| live update to every client | p50 ms | p99 ms | samples | p50 ratio to peer |",
    "|---|---|---|---|---|",
    `| one subscription shared by all (\`counters:get\`) | ${ms(shared.p50)} | ${ms(shared.p99)} | ${shared.n} | ${ratio(shared.p50, floor.p50)} |`,
    `| ${CLIENTS} signed-in users, a per-user query each (\`counters:getForCaller\`) | ${ms(perUser.p50)} | ${ms(perUser.p99)} | ${perUser.n} | ${ratio(perUser.p50, floor.p50)} |`,
    `| peer: bare \`ws\` broadcast of a same-size message | ${ms(floor.p50)} | ${ms(floor.p99)} | ${floor.n} | 1.00 |`,
    "",
    `First page of 24 over ${DOCUMENTS.toLocaleString("en-US")} documents (\`messages:pageChannel\`, an index range in descending order).`,
    "",
    "| paginated query | queries/s | ratio to its peer |",
    "|---|---|---|",
    `| in the backend's process (\`Backend.runQuery\`), one at a time | ${qps(inProcess.engine)} | ${ratio(inProcess.engine, inProcess.raw)} |`,
    `| peer: one prepared SQLite statement for the same rows + JSON.parse | ${qps(inProcess.raw)} | 1.00 |`,
    `| over the HTTP API, ${HTTP_CONCURRENCY} concurrent \`ConvexHttpClient\` calls | ${qps(overHttp)} | ${ratio(overHttp, plainHttp)} |`,
    `| peer: bare HTTP server answering the same page, ${HTTP_CONCURRENCY} concurrent fetches | ${qps(plainHttp)} | 1.00 |`,
    "",
    "",
  ].join("\n");
  console.log(section);

  writeFileSync(RESULTS_FILE, resultsWithSection(section));
} finally {
  await ask({ cmd: "close" });
}
