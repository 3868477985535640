// The server side of store-browse.mts, in its own process so that the HTTP clients do not share
// its event loop: the platform's own backend modules over the demo catalogue and generated games
// (the seeding command's) up to `games` titles, its first pages in process, the peer that reads the
// same index rows straight from SQLite, and a bare HTTP server answering a page computed once.
// Driven over IPC.
import path from "node:path";
import { catalogueBackend } from "../shared/catalogueBackend.mts";
import { load, loadFile } from "../shared/platform.mts";
import { startPlainHttpPeer } from "../shared/plainHttpPeer.mts";
import { finishServerProcess } from "../shared/serverProcess.mts";
import { percentile } from "../shared/stats.mts";

const Database = (await load("better-sqlite3")).default;
const { encodeKey, prefixSuccessor } = await loadFile("server/values/keyEncoding.ts");
const { seedIfEmpty } = await loadFile("seed/index.ts");
const { addGeneratedGames } = await loadFile("seed/storeGames.ts");
const { GAMES: DEMO_GAMES } = await loadFile("seed/catalogue.ts");
const { prefixEnd } = await loadFile("convex/model/searchWords.ts");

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
const SEARCH = "golden";

const { dataDir, convexDir, auth, start: startStoreBackend } = await catalogueBackend("bench-store-");
let backend = await startStoreBackend();

// Peer for HTTP: a bare server answering the default first page, computed once.
let pageJson = "";
const plainHttp = await startPlainHttpPeer(() => pageJson);

/**
 * The demo catalogue (records only: artwork and builds are not stored), then generated games up to
 * `games` by the seeding command, with the backend stopped as the command wants it.
 */
async function seed(games: number) {
  let started = performance.now();
  await seedIfEmpty({ backend, content: { put: async () => {} }, log: () => {} });
  const demoSeconds = (performance.now() - started) / 1000;
  await backend.close();
  started = performance.now();
  const { games: total } = await addGeneratedGames({ dataDir, convexDir, count: Math.max(1, games - DEMO_GAMES.length) });
  const generateSeconds = (performance.now() - started) / 1000;
  backend = await startStoreBackend();
  const first = await backend.runQuery("games:browse", { paginationOpts: { cursor: null, numItems: PAGE } });
  pageJson = JSON.stringify({ status: "success", value: first, logLines: [] });
  return { total, demoSeconds, generateSeconds, backendUrl: backend.url };
}

const TURN_MS = 50;

/**
 * Each contender called one at a time, in alternating turns of TURN_MS for `seconds` each in all, so
 * that the machine's load falls on all alike: p50 of a call and calls per second of its own time.
 */
async function inTurns(contenders: Record<string, () => unknown>, seconds: number) {
  const names = Object.keys(contenders);
  const samples: Record<string, number[]> = Object.fromEntries(names.map((name) => [name, []]));
  const until = performance.now() + seconds * 1000 * names.length;
  while (performance.now() < until) {
    for (const name of names) {
      const turnEnd = performance.now() + TURN_MS;
      while (performance.now() < turnEnd) {
        const start = performance.now();
        await contenders[name]();
        samples[name].push(performance.now() - start);
      }
    }
  }
  const figures: Record<string, { p50: number; perSecond: number }> = {};
  for (const name of names) {
    const spent = samples[name].reduce((sum, ms) => sum + ms, 0) / 1000;
    figures[name] = { p50: percentile(samples[name], 50), perSecond: samples[name].length / spent };
  }
  return figures;
}

/**
 * A case in the engine as the same call again (its result reused: no commit since) and as a new call
 * each time (the pagination id, by which clients tell their paginated queries apart, makes each one
 * new, so the query runs), next to its peer.
 */
async function measureCase(name: string, args: object, peerPage: () => unknown[], seconds: number) {
  const paginationOpts = { cursor: null, numItems: PAGE };
  const engineRows = ((await backend.runQuery("games:browse", { ...args, paginationOpts })) as { page: unknown[] }).page.length;
  const peerRows = peerPage().length;
  if (peerRows !== engineRows) throw new Error(`${name}: the peer found ${peerRows} rows, the engine ${engineRows}`);
  let id = 0;
  const figures = await inTurns(
    {
      reused: () => backend.runQuery("games:browse", { ...args, paginationOpts }),
      fresh: () => backend.runQuery("games:browse", { ...args, paginationOpts: { ...paginationOpts, id: ++id } }),
      peer: peerPage,
    },
    seconds,
  );
  return { name, rows: engineRows, ...figures };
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
    results.push(await measureCase(storeCase.name, storeCase.args, peerPage, seconds));
  }
  results.push(await measureSearch(seconds, range, byId));
  db.close();
  return results;
}

/**
 * A search for one word, next to a peer that reads the same word index range and listing rows by
 * prepared statements and ranks them as the store does (title start, title, elsewhere; then title).
 */
async function measureSearch(seconds: number, range: any, byId: any) {
  const wordsLo = encodeKey([SEARCH]);
  const wordsHi = encodeKey([prefixEnd(SEARCH)]);
  const listingOf = (gameId: string) => {
    const lo = encodeKey([gameId]);
    for (const row of range.iterate("gameListings.by_game", lo, prefixSuccessor(lo)) as Iterable<{ json: string }>) {
      return JSON.parse(row.json);
    }
  };
  const peerPage = () => {
    const gameIds = new Set<string>();
    for (const row of range.iterate("gameSearchWords.by_word", wordsLo, wordsHi) as Iterable<{ json: string }>) {
      gameIds.add(JSON.parse(row.json).gameId);
      if (gameIds.size === 1024) break;
    }
    const ranked = [];
    for (const gameId of gameIds) {
      const listing = listingOf(gameId);
      const title = listing.title.toLowerCase();
      const score = title.startsWith(SEARCH) ? 3 : title.includes(SEARCH) ? 2 : listing.otherText.toLowerCase().includes(SEARCH) ? 1 : 0;
      if (score > 0) ranked.push({ listing, score });
    }
    ranked.sort((a, b) => b.score - a.score || (a.listing.titleKey < b.listing.titleKey ? -1 : 1));
    return ranked.slice(0, PAGE).map(({ listing }) => JSON.parse((byId.get(listing.gameId) as { json: string }).json));
  };
  return measureCase(`search "${SEARCH}" (ranked, at most 1 024 matches)`, { search: SEARCH }, peerPage, seconds);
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

process.send!({ plainHttpUrl: plainHttp.url });
