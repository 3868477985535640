// Live-update latency and paginated-query throughput of the local backend,
// each measured next to a named peer in the same run. The backend and the
// peers run in backend-process.mts; the clients run here.
//
//  1. From sending a mutation on one `ConvexClient` until 1 000 subscribed
//     clients hold the new result: one query shared by all, and 1 000
//     signed-in users each with a query of their own (it reads the caller),
//     all of which the mutation makes run again. The subscribers speak the
//     sync protocol through syncReader.mts and record every value they see,
//     so the run also counts clients that missed a value or saw one out of
//     order. Peer: a bare `ws` server broadcasting a message of the same size
//     to as many sockets, each reader parsing it the same way.
//     Then what most per-user queries do: 1 000 signed-in users each watch
//     their own row, and each commit writes one user's row from that user's
//     connection. Measured: the delay until that user sees it, and that no
//     other connection hears of it. Peer: a bare `ws` round trip of a message
//     of the same size. For each case, the backend's CPU time per commit.
//  2. The first page (24) of a paginated query over 2 000 documents, in the
//     backend's process (peer: the same rows read straight from SQLite) and
//     over the HTTP API (peer: a bare HTTP server answering the same page).
//
// The store's `games.browse` has its own benchmark: store-browse.sh.
// Run with bench/platform/live-update.sh; figures go to bench/RESULTS.md.
// BENCH_PAGINATED_ONLY=1 runs part 2 alone and keeps part 1's figures.
import { readFileSync, writeFileSync } from "node:fs";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load } from "../shared/platform.mts";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";
import { startServerProcess } from "../shared/serverProcess.mts";
import { concurrentPerSecond, summary } from "../shared/stats.mts";
import { openSyncReader } from "./syncReader.mts";

const here = path.dirname(fileURLToPath(import.meta.url));

const { ConvexClient, ConvexHttpClient } = await load("convex/browser");
const { anyApi } = await load("convex/server");
const wsModule = await load("ws");
const WebSocket = wsModule.WebSocket ?? wsModule.default;

const api = anyApi as any;
const CLIENTS = Number(process.env.BENCH_CLIENTS ?? 1000);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 50);
/** One user's write is quick to deliver: more rounds for a steady median. */
const OWN_ROUNDS = ROUNDS * 10;
const SECONDS = Number(process.env.BENCH_SECONDS ?? 3);
const PAGINATED_ONLY = process.env.BENCH_PAGINATED_ONLY === "1";
const HEADING = "## Local backend: live updates and paginated queries";
const PAGINATED_INTRO = "First page of 24 over";
const DOCUMENTS = 2000;
const HTTP_CONCURRENCY = 8;
const PAGE_ARGS = { channel: "catalog", paginationOpts: { cursor: null, numItems: 24 } };

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the server process ---------------------------------------------------------------

const { nextReply, ask } = startServerProcess(path.join(here, "backend-process.mts"));
const { backendUrl, broadcastUrl, echoUrl, plainHttpUrl } = await nextReply();

/** The backend process's CPU time spent in `run`, in ms. */
async function backendCpu<T>(run: () => Promise<T>): Promise<{ result: T; cpuMs: number }> {
  const before = (await ask({ cmd: "cpu" })).ms;
  const result = await run();
  return { result, cpuMs: (await ask({ cmd: "cpu" })).ms - before };
}

// ---- measuring ----------------------------------------------------------------------------

/** Collects, for each round, the delay until every receiver saw it. */
class Rounds {
  samples: number[] = [];
  private sentAt = 0;
  private pending = 0;
  private done: () => void = () => {};

  start(receivers: number): Promise<void> {
    this.pending = receivers;
    this.sentAt = performance.now();
    return new Promise((resolve) => (this.done = resolve));
  }

  arrived() {
    if (this.pending === 0) return;
    this.samples.push(performance.now() - this.sentAt);
    if (--this.pending === 0) this.done();
  }
}

/** The values one subscriber saw, checked at the end for gaps, repeats and disorder. */
class Sightings {
  private readonly seen: number[] = [];
  wrongViewer = false;

  constructor(private readonly viewer: string | null) {}

  saw(value: number, viewer?: string | null) {
    this.seen.push(value);
    if (viewer !== undefined && viewer !== this.viewer) this.wrongViewer = true;
  }

  /** Whether it saw every value from its first to `last`, once each, in order. */
  complete(last: number): boolean {
    return !this.wrongViewer && this.seen.at(-1) === last && this.seen.every((value, i) => i === 0 || value === this.seen[i - 1] + 1);
  }
}

async function convexLatency(tokens: string[] | null) {
  const rounds = new Rounds();
  const writer = new ConvexClient(backendUrl, { logger: false });
  let expected = -1;
  const sightings: Sightings[] = [];
  const readers = [];
  for (let i = 0; i < CLIENTS; i++) {
    // Signed-in readers subscribe to a query that asks who is calling, so each
    // one is a query of its own that the mutation makes run again.
    const seen = new Sightings(tokens ? `bench-user-${i}` : null);
    sightings.push(seen);
    const onResult = tokens
      ? (result: { viewer: string; value: number }) => {
          seen.saw(result.value, result.viewer);
          if (result.value === expected) rounds.arrived();
        }
      : (value: number) => {
          seen.saw(value);
          if (value === expected) rounds.arrived();
        };
    const query = tokens ? "counters:getForCaller" : "counters:get";
    readers.push(await openSyncReader(backendUrl, { udfPath: query, args: { name: "bench" } }, tokens?.[i] ?? null, onResult));
  }
  let value = (await writer.query(api.counters.get, { name: "bench" })) as number;
  await sleep(1000);
  const { cpuMs } = await backendCpu(async () => {
    for (let round = 0; round < ROUNDS; round++) {
      expected = value + 1;
      const allArrived = rounds.start(CLIENTS);
      value = await writer.mutation(api.counters.increment, { name: "bench" });
      await allArrived;
      await sleep(20);
    }
  });
  await writer.close();
  for (const reader of readers) reader.close();
  return {
    ...summary(rounds.samples),
    incomplete: sightings.filter((seen) => !seen.complete(value)).length,
    cpuPerCommit: cpuMs / ROUNDS,
  };
}

/** Each round one user writes their own row; only their connection may hear of it. */
async function ownRowLatency(tokens: string[]) {
  const rounds = new Rounds();
  const sightings: Sightings[] = [];
  const readers = [];
  let writerIndex = -1;
  let expected = -1;
  for (let i = 0; i < CLIENTS; i++) {
    const seen = new Sightings(null);
    sightings.push(seen);
    const onResult = (value: number) => {
      seen.saw(value);
      if (i === writerIndex && value === expected) rounds.arrived();
    };
    readers.push(await openSyncReader(backendUrl, { udfPath: "counters:getOwn", args: {} }, tokens[i], onResult));
  }
  const writes = new Array<number>(CLIENTS).fill(0);
  await sleep(1000);
  const { cpuMs } = await backendCpu(async () => {
    for (let round = 0; round < OWN_ROUNDS; round++) {
      writerIndex = round % CLIENTS;
      expected = ++writes[writerIndex];
      const arrived = rounds.start(1);
      readers[writerIndex].mutation("counters:incrementOwn", {});
      await arrived;
      await sleep(2);
    }
  });
  // Every connection heard of its own writes once each and of nobody else's.
  const overheard = readers.filter((reader, i) => reader.transitionsSince !== writes[i]).length;
  for (const reader of readers) reader.close();
  return {
    ...summary(rounds.samples),
    incomplete: sightings.filter((seen, i) => !seen.complete(writes[i])).length + overheard,
    cpuPerCommit: cpuMs / OWN_ROUNDS,
  };
}

async function echoLatency() {
  const rounds = new Rounds();
  const seen = new Sightings(null);
  let expected = -1;
  const socket = new WebSocket(echoUrl);
  socket.on("message", (data: Buffer) => {
    const value = JSON.parse(data.toString()).modifications[0].value;
    seen.saw(value);
    if (value === expected) rounds.arrived();
  });
  await new Promise((resolve) => socket.once("open", resolve));
  for (let round = 1; round <= OWN_ROUNDS; round++) {
    expected = round;
    const arrived = rounds.start(1);
    socket.send("go");
    await arrived;
    await sleep(2);
  }
  socket.close();
  return { ...summary(rounds.samples), incomplete: seen.complete(OWN_ROUNDS) ? 0 : 1 };
}

async function broadcastLatency() {
  const rounds = new Rounds();
  const sightings: Sightings[] = [];
  let expected = -1;
  const open = async (seen?: Sightings) => {
    const socket = new WebSocket(broadcastUrl);
    if (seen) {
      socket.on("message", (data: Buffer) => {
        const value = JSON.parse(data.toString()).modifications[0].value;
        seen.saw(value);
        if (value === expected) rounds.arrived();
      });
    }
    await new Promise((resolve) => socket.once("open", resolve));
    return socket;
  };
  const readers = [];
  for (let i = 0; i < CLIENTS; i++) {
    const seen = new Sightings(null);
    sightings.push(seen);
    readers.push(await open(seen));
  }
  const writer = await open();
  for (let round = 1; round <= ROUNDS; round++) {
    expected = round;
    const allArrived = rounds.start(CLIENTS);
    writer.send("go");
    await allArrived;
    await sleep(20);
  }
  for (const socket of [writer, ...readers]) socket.close();
  return { ...summary(rounds.samples), incomplete: sightings.filter((seen) => !seen.complete(ROUNDS)).length };
}

const queriesPerSecond = (run: () => Promise<unknown>) => concurrentPerSecond(run, SECONDS, HTTP_CONCURRENCY);

// ---- run and report -------------------------------------------------------------------------

/** The live-update part of the section as the last full run wrote it. */
function previousLivePart(): string {
  const text = readFileSync(RESULTS_FILE, "utf8");
  const start = text.indexOf(HEADING);
  const end = text.indexOf(PAGINATED_INTRO, start);
  if (start < 0 || end < 0) throw new Error("BENCH_PAGINATED_ONLY needs the section of an earlier full run in bench/RESULTS.md.");
  return text.slice(start, end).trimEnd();
}

/** The live-update part of the section: how it was measured, and its table. */
async function livePart(): Promise<string> {
  const shared = await convexLatency(null);
  const { tokens } = await ask({ cmd: "tokens", count: CLIENTS });
  const perUser = await convexLatency(tokens);
  const floor = await broadcastLatency();
  const ownRow = await ownRowLatency(tokens);
  const echoFloor = await echoLatency();
  const ms = (n: number) => n.toFixed(1);
  const ratio = (a: number, b: number) => (a / b).toFixed(2);
  return [
    HEADING,
    "",
    `Measured by \`bench/platform/live-update.sh\` on ${new Date().toISOString().slice(0, 10)}: Node ${process.version}, ` +
      `backend in its own process, clients in another, loopback, ${CLIENTS} clients, ${ROUNDS} rounds. ` +
      `${availableParallelism()} cores, load average ${loadavg()[0].toFixed(1)} at the end of the run; ` +
      "absolute figures vary with the machine's load, the ratios are taken within one run.",
    "",
    "Latency from sending a mutation on one `ConvexClient` until every subscribed client holds the new result " +
      "(subscribers speak the sync protocol directly, see `bench/platform/syncReader.mts`). " +
      "Target: p50 ≤ 20 ms, p99 ≤ 80 ms, p50 at most 2× the peer. " +
      "Incomplete: subscribers that missed a committed value, saw one twice or out of order, or saw another user's result.",
    "",
    "| live update to every client | p50 ms | p99 ms | samples | incomplete | p50 ratio to peer | backend CPU per commit, ms |",
    "|---|---|---|---|---|---|---|",
    `| one subscription shared by all (\`counters:get\`) | ${ms(shared.p50)} | ${ms(shared.p99)} | ${shared.n} | ${shared.incomplete} | ${ratio(shared.p50, floor.p50)} | ${ms(shared.cpuPerCommit)} |`,
    `| ${CLIENTS} signed-in users, a per-user query each, all reading the written row (\`counters:getForCaller\`) | ${ms(perUser.p50)} | ${ms(perUser.p99)} | ${perUser.n} | ${perUser.incomplete} | ${ratio(perUser.p50, floor.p50)} | ${ms(perUser.cpuPerCommit)} |`,
    `| peer: bare \`ws\` broadcast of a same-size message | ${ms(floor.p50)} | ${ms(floor.p99)} | ${floor.n} | ${floor.incomplete} | 1.00 | |`,
    "",
    `The common per-user case: ${CLIENTS} signed-in users each watch their own row (\`counters:getOwn\`); each commit writes one user's row ` +
      "from that user's connection. Latency until that user sees the new value; incomplete counts users who missed their own value " +
      "or heard of anyone else's write.",
    "",
    "| one user's write, the others untouched | p50 ms | p99 ms | samples | incomplete | p50 ratio to peer | backend CPU per commit, ms |",
    "|---|---|---|---|---|---|---|",
    `| ${CLIENTS} users, each watching their own row | ${ms(ownRow.p50)} | ${ms(ownRow.p99)} | ${ownRow.n} | ${ownRow.incomplete} | ${ratio(ownRow.p50, echoFloor.p50)} | ${ms(ownRow.cpuPerCommit)} |`,
    `| peer: bare \`ws\` round trip of a same-size message | ${ms(echoFloor.p50)} | ${ms(echoFloor.p99)} | ${echoFloor.n} | ${echoFloor.incomplete} | 1.00 | |`,
  ].join("\n");
}

try {
  const live = PAGINATED_ONLY ? previousLivePart() : await livePart();

  const { pageLength } = await ask({ cmd: "seed", documents: DOCUMENTS });
  if (pageLength !== 24) throw new Error(`expected a page of 24, got ${pageLength}`);
  const inProcess = await ask({ cmd: "inProcess", seconds: SECONDS });
  const http = new ConvexHttpClient(backendUrl, { logger: false });
  const overHttp = await queriesPerSecond(() => http.query(api.messages.pageChannel, PAGE_ARGS));
  const plainBody = JSON.stringify({ path: "messages:pageChannel", format: "convex_encoded_json", args: [PAGE_ARGS] });
  const plainHttp = await queriesPerSecond(() =>
    fetch(plainHttpUrl, { method: "POST", body: plainBody, headers: { "Content-Type": "application/json" } }).then((r) => r.json()),
  );

  const qps = (n: number) => Math.round(n).toLocaleString("en-US");
  const ratio = (a: number, b: number) => (a / b).toFixed(2);
  const section = [
    live,
    "",
    `${PAGINATED_INTRO} ${DOCUMENTS.toLocaleString("en-US")} documents (\`messages:pageChannel\`, an index range in descending order), ` +
      `measured on ${new Date().toISOString().slice(0, 10)}${PAGINATED_ONLY ? " alone (`BENCH_PAGINATED_ONLY=1`)" : ""}, ` +
      `load average ${loadavg()[0].toFixed(1)} at the end.`,
    "",
    "| paginated query | queries/s | ratio to its peer |",
    "|---|---|---|",
    `| in the backend's process (\`Backend.runQuery\`), one at a time, the same call again (its result reused: no commit since) | ${qps(inProcess.engine)} | ${ratio(inProcess.engine, inProcess.raw)} |`,
    `| in the backend's process, one at a time, a new call each time (the query runs; the index range is reused) | ${qps(inProcess.engineFresh)} | ${ratio(inProcess.engineFresh, inProcess.raw)} |`,
    `| peer: one prepared SQLite statement for the same rows + JSON.parse | ${qps(inProcess.raw)} | 1.00 |`,
    `| over the HTTP API, ${HTTP_CONCURRENCY} concurrent \`ConvexHttpClient\` calls of the same page | ${qps(overHttp)} | ${ratio(overHttp, plainHttp)} |`,
    `| peer: bare HTTP server answering the same page, ${HTTP_CONCURRENCY} concurrent fetches | ${qps(plainHttp)} | 1.00 |`,
    "",
    "",
  ].join("\n");
  console.log(section);

  writeFileSync(RESULTS_FILE, resultsWithSection(section));
} finally {
  await ask({ cmd: "close" });
}
