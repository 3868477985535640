// The local backend under a mixed load for a while: clients browsing the
// store's pages, clients writing (each adding games to its wishlist, one at a
// time) with a live subscription to what they wrote, all at once. Not a speed
// race against a peer but a soak check: no call may fail, no acknowledged
// write may be missing at the end (each writer's wishlist is read back), and
// the backend process's memory must stay flat from the middle to the end.
// Run with bench/platform/mixed-load.sh; figures go to bench/RESULTS.md.
import { writeFileSync } from "node:fs";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load } from "../shared/platform.mts";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";
import { startServerProcess } from "../shared/serverProcess.mts";
import { summary } from "../shared/stats.mts";

const here = path.dirname(fileURLToPath(import.meta.url));
const { ConvexClient, ConvexHttpClient } = await load("convex/browser");
const { anyApi } = await load("convex/server");
const api = anyApi as any;

const BROWSERS = Number(process.env.BENCH_BROWSERS ?? 200);
const WRITERS = Number(process.env.BENCH_WRITERS ?? 50);
const SECONDS = Number(process.env.BENCH_SECONDS ?? 60);
const PAGE = 24;
const PAGES_PER_VISIT = 3;
const BROWSE_CASES = [
  { sort: "new" },
  { sort: "upcoming" },
  { sort: "alphabetical" },
  { sort: "price_desc" },
  { sort: "price_asc" },
  { sort: "new", genres: ["Casual"] },
  { sort: "new", platforms: ["android"] },
  { sort: "new", freeOnly: true, releasedOnly: true, platforms: ["windows", "macos"] },
];

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

const { nextReply, ask } = startServerProcess(path.join(here, "mixed-load-process.mts"));
const { backendUrl, games } = await nextReply();

/** Approved games in listing order, for the writers to add. */
async function listedGameIds(): Promise<string[]> {
  const http = new ConvexHttpClient(backendUrl, { logger: false });
  const ids: string[] = [];
  let cursor = null;
  for (;;) {
    const page: any = await http.query(api.games.browse, { paginationOpts: { cursor, numItems: 1000 } });
    ids.push(...page.page.map((game: { _id: string }) => game._id));
    if (page.isDone) return ids;
    cursor = page.continueCursor;
  }
}

const errors: string[] = [];
let errorCount = 0;
const noteError = (what: string, error: unknown) => {
  if (errors.length < 5) errors.push(`${what}: ${(error as Error).message.split("\n")[0]}`);
  errorCount++;
};
let running = true;

async function browser(index: number, samples: number[]) {
  const client = new ConvexClient(backendUrl, { logger: false });
  for (let visit = index; running; visit++) {
    const filters = BROWSE_CASES[visit % BROWSE_CASES.length];
    let cursor = null;
    for (let page = 0; page < PAGES_PER_VISIT && running; page++) {
      const started = performance.now();
      try {
        const result: any = await client.query(api.games.browse, { ...filters, paginationOpts: { cursor, numItems: PAGE } });
        samples.push(performance.now() - started);
        if (result.isDone) break;
        cursor = result.continueCursor;
      } catch (error) {
        noteError("browse", error);
        break;
      }
    }
  }
  await client.close();
}

interface WriterOutcome {
  acknowledged: number;
  stored: number;
  live: number;
}

async function writer(token: string, gameIds: string[], samples: number[]): Promise<WriterOutcome> {
  const client = new ConvexClient(backendUrl, { logger: false });
  await new Promise((resolve) => client.setAuth(async () => token, resolve));
  let live = 0;
  client.onUpdate(api.wishlists.listMyWishlistIds, {}, (ids: string[]) => (live = ids.length), (error: Error) => noteError("live wishlist", error));
  let acknowledged = 0;
  for (const gameId of gameIds) {
    if (!running) break;
    const started = performance.now();
    try {
      const result = await client.mutation(api.wishlists.toggleWishlist, { gameId });
      samples.push(performance.now() - started);
      if (result.wishlisted) acknowledged++;
      else noteError("wishlist", new Error("a game added once was reported removed"));
    } catch (error) {
      noteError("wishlist", error);
    }
  }
  // Every acknowledged write must be there when read back, and the live subscription must agree.
  const stored = ((await client.query(api.wishlists.listMyWishlistIds, {})) as string[]).length;
  for (let waited = 0; live !== stored && waited < 5000; waited += 50) await sleep(50);
  await client.close();
  return { acknowledged, stored, live };
}

try {
  const gameIds = await listedGameIds();
  const { tokens } = await ask({ cmd: "writers", count: WRITERS });
  const memoryAtStart = await ask({ cmd: "memory" });
  const browseSamples: number[] = [];
  const writeSamples: number[] = [];
  const started = performance.now();
  // Each writer takes its own games, so every toggle adds one.
  const share = Math.floor(gameIds.length / WRITERS);
  const browsing = Array.from({ length: BROWSERS }, (_, i) => browser(i, browseSamples));
  const writing = tokens.map((token: string, i: number) => writer(token, gameIds.slice(i * share, (i + 1) * share), writeSamples));
  await sleep((SECONDS * 1000) / 2);
  const memoryInMiddle = await ask({ cmd: "memory" });
  await sleep((SECONDS * 1000) / 2);
  running = false;
  const outcomes: WriterOutcome[] = await Promise.all(writing);
  await Promise.all(browsing);
  const elapsed = (performance.now() - started) / 1000;
  const memoryAtEnd = await ask({ cmd: "memory" });

  const lost = outcomes.reduce((sum, outcome) => sum + Math.max(0, outcome.acknowledged - outcome.stored), 0);
  const unexpected = outcomes.reduce((sum, outcome) => sum + Math.max(0, outcome.stored - outcome.acknowledged), 0);
  const staleLive = outcomes.filter((outcome) => outcome.live !== outcome.stored).length;
  const browse = summary(browseSamples);
  const write = summary(writeSamples);
  const ms = (n: number) => n.toFixed(1);
  const mib = (m: { rssMiB: number; heapMiB: number }) => `${m.rssMiB.toFixed(0)} / ${m.heapMiB.toFixed(0)}`;
  const section = [
    "## Local backend: mixed load",
    "",
    `Measured by \`bench/platform/mixed-load.sh\` on ${new Date().toISOString().slice(0, 10)}: Node ${process.version}, ` +
      `the platform's own backend functions over ${games.toLocaleString("en-US")} games (the demo catalogue and generated ones), ` +
      `backend in its own process, clients in another, loopback, ${elapsed.toFixed(0)} s. ` +
      `${availableParallelism()} cores, load average ${loadavg()[0].toFixed(1)} at the end of the run; ` +
      "absolute figures vary with the machine's load.",
    "",
    `${BROWSERS} \`ConvexClient\`s browse \`games.browse\` (each visit: one of ${BROWSE_CASES.length} sorts and filters, ` +
      `${PAGES_PER_VISIT} pages of ${PAGE}); ${WRITERS} signed-in \`ConvexClient\`s each add games to their wishlist one after another ` +
      "(`wishlists.toggleWishlist`) while subscribed to their wishlist (`wishlists.listMyWishlistIds`). " +
      "Lost writes: acknowledged adds missing when each writer's wishlist is read back at the end. " +
      "Targets: no error, no lost write, memory flat.",
    "",
    "| calls | count | per second | p50 ms | p99 ms |",
    "|---|---|---|---|---|",
    `| browse pages | ${browse.n} | ${(browse.n / elapsed).toFixed(0)} | ${ms(browse.p50)} | ${ms(browse.p99)} |`,
    `| wishlist writes | ${write.n} | ${(write.n / elapsed).toFixed(0)} | ${ms(write.p50)} | ${ms(write.p99)} |`,
    "",
    "| check | result |",
    "|---|---|",
    `| errors | ${errorCount}${errors.length ? ` (${errors.join("; ")})` : ""} |`,
    `| lost writes | ${lost} |`,
    `| writes stored but not acknowledged | ${unexpected} |`,
    `| writers whose live subscription disagreed with the read-back | ${staleLive} |`,
    `| backend memory, RSS / JS heap MiB: start, middle, end | ${mib(memoryAtStart)}, ${mib(memoryInMiddle)}, ${mib(memoryAtEnd)} |`,
    "",
    "",
  ].join("\n");
  console.log(section);
  writeFileSync(RESULTS_FILE, resultsWithSection(section));
} finally {
  await ask({ cmd: "close" });
}
