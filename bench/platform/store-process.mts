// The server side of store-browse.mts, in its own process so that the HTTP clients do not share
// its event loop: the platform's own backend modules over the demo catalogue repeated to
// `games` titles, its first pages in process, the peer that reads the same index rows straight
// from SQLite, and a bare HTTP server answering a page computed once. Driven over IPC.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { load, loadFile, platformDir } from "../shared/platform.mts";
import { startPlainHttpPeer } from "../shared/plainHttpPeer.mts";
import { finishServerProcess } from "../shared/serverProcess.mts";
import { percentile } from "../shared/stats.mts";

const Database = (await load("better-sqlite3")).default;
const { startBackend } = await loadFile("server/index.ts");
const { encodeKey, prefixSuccessor } = await loadFile("server/values/keyEncoding.ts");
const { startAuthServer, TEST_ISSUER, TEST_AUDIENCE } = await loadFile("server/test/support/authServer.ts");
const { seedIfEmpty } = await loadFile("seed/index.ts");

const PAGE = 24;

/** A first page as the store asks for it, and the index range the backend reads it by. */
interface StoreCase {
  name: string;
  args: Record<string, unknown>;
  index: string;
  prefix: unknown[];
}
const CASES: StoreCase[] = [
  { name: "new releases first (`sort` new)", args: { sort: "new" }, index: "gameListings.by_new", prefix: [] },
  { name: "coming soon (`sort` upcoming)", args: { sort: "upcoming" }, index: "gameListings.by_new", prefix: [true] },
  { name: "alphabetical", args: { sort: "alphabetical" }, index: "gameListings.by_title", prefix: [] },
  { name: "price, high to low", args: { sort: "price_desc" }, index: "gameListings.by_price_desc", prefix: [] },
  { name: "price, low to high", args: { sort: "price_asc" }, index: "gameListings.by_price_asc", prefix: [] },
  { name: "genre Casual, new", args: { sort: "new", genres: ["Casual"] }, index: "gameGenreListings.by_new", prefix: ["Casual"] },
  { name: "platform Android, new", args: { sort: "new", platforms: ["android"] }, index: "gamePlatformListings.by_new", prefix: ["android"] },
  {
    name: "home free row (free, released, Windows or macOS)",
    args: { sort: "new", freeOnly: true, releasedOnly: true, platforms: ["windows", "macos"] },
    index: "gamePlatformListings.by_price_and_new",
    prefix: ["windows+macos", 0, false],
  },
];

const dataDir = mkdtempSync(path.join(tmpdir(), "bench-store-"));
const auth = await startAuthServer();
const backend = await startBackend({
  port: 0,
  dataDir,
  convexDir: path.join(platformDir, "convex"),
  env: { CONVEX_SITE_URL: "http://127.0.0.1:3211" },
  auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
});

// Peer for HTTP: a bare server answering the default first page, computed once.
let pageJson = "";
const plainHttp = await startPlainHttpPeer(() => pageJson);

/** The demo catalogue (records only: artwork and builds are not stored) repeated to `games` titles. */
async function seed(games: number) {
  const repeated = {
    runQuery: (name: string, args?: object) => backend.runQuery(name, args),
    runMutation: (name: string, args: any) => {
      if (name !== "seed:insertCatalogue") return backend.runMutation(name, args);
      const originals = args.games;
      const copies = Array.from({ length: games }, (_, i) => {
        const game = originals[i % originals.length];
        return i < originals.length ? game : { ...game, slug: `${game.slug}-${i}`, title: `${game.title} ${i}` };
      });
      return backend.runMutation(name, { ...args, games: copies });
    },
  };
  const started = performance.now();
  await seedIfEmpty({ backend: repeated, content: { put: async () => {} }, log: () => {} });
  const first = await backend.runQuery("games:browse", { paginationOpts: { cursor: null, numItems: PAGE } });
  pageJson = JSON.stringify({ status: "success", value: first, logLines: [] });
  return { seedSeconds: (performance.now() - started) / 1000 };
}

async function timed(run: () => unknown, seconds: number) {
  const samples: number[] = [];
  const until = performance.now() + seconds * 1000;
  while (performance.now() < until) {
    const start = performance.now();
    await run();
    samples.push(performance.now() - start);
  }
  return { perSecond: samples.length / seconds, p50: percentile(samples, 50) };
}

/** Each case in the engine, and the same rows by prepared statements + JSON.parse. */
async function measure(seconds: number) {
  const db = new Database(path.join(dataDir, "backend.sqlite"), { readonly: true });
  const range = db.prepare(
    `SELECT d.json FROM index_entries e JOIN documents d ON d.id = e.doc_id
     WHERE e.index_name = ? AND e.key >= ? AND e.key < ? ORDER BY e.key`,
  );
  const byId = db.prepare("SELECT json FROM documents WHERE id = ?");
  const results = [];
  for (const storeCase of CASES) {
    const args = { ...storeCase.args, paginationOpts: { cursor: null, numItems: PAGE } };
    const engineRows = ((await backend.runQuery("games:browse", args)) as { page: unknown[] }).page.length;
    const engine = await timed(() => backend.runQuery("games:browse", args), seconds);
    const lo = encodeKey(storeCase.prefix);
    const hi = prefixSuccessor(lo) ?? Buffer.from([0xff]);
    const peerPage = () => {
      const games = [];
      for (const row of range.iterate(storeCase.index, lo, hi) as Iterable<{ json: string }>) {
        const listing = JSON.parse(row.json);
        games.push(JSON.parse((byId.get(listing.gameId) as { json: string }).json));
        if (games.length === PAGE) break;
      }
      return games;
    };
    const peerRows = peerPage().length;
    if (peerRows !== engineRows) throw new Error(`${storeCase.name}: the peer found ${peerRows} rows, the engine ${engineRows}`);
    const peer = await timed(peerPage, seconds);
    results.push({ name: storeCase.name, rows: engineRows, engine, peer });
  }
  db.close();
  return results;
}

process.on("message", async (message: any) => {
  switch (message.cmd) {
    case "seed":
      process.send!(await seed(message.games));
      break;
    case "measure":
      process.send!({ results: await measure(message.seconds) });
      break;
    case "close":
      await backend.close();
      await auth.close();
      plainHttp.server.close();
      finishServerProcess(dataDir);
      break;
  }
});

process.send!({
  backendUrl: backend.url,
  plainHttpUrl: plainHttp.url,
});
