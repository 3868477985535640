// The server side of live-update.mts, in its own process so that the
// measured clients do not share its event loop: the local backend over the
// test fixture, and the peers it is compared with (a bare `ws` broadcast
// server, a bare HTTP server, direct SQLite reads). Driven over IPC.
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const platformDir = path.resolve(here, "../../platform");
const fromPlatform = createRequire(path.join(platformDir, "package.json"));
const load = async (specifier: string) => import(pathToFileURL(fromPlatform.resolve(specifier)).href);
const loadFile = async (relative: string) => import(pathToFileURL(path.join(platformDir, relative)).href);

const wsModule = await load("ws");
const WebSocketServer = wsModule.WebSocketServer ?? wsModule.default.Server;
const Database = (await load("better-sqlite3")).default;
const { startBackend } = await loadFile("server/index.ts");
const { startAuthServer, TEST_ISSUER, TEST_AUDIENCE } = await loadFile("server/test/support/authServer.ts");
const { seedIfEmpty } = await loadFile("seed/index.ts");

const PAGE_ARGS = { channel: "catalog", paginationOpts: { cursor: null, numItems: 24 } };

const dataDir = mkdtempSync(path.join(tmpdir(), "bench-backend-"));
const auth = await startAuthServer();
const backend = await startBackend({
  port: 0,
  dataDir,
  convexDir: path.join(platformDir, "server/test/fixture/convex"),
  env: {},
  auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
});

// Peer for live updates: every message from any socket is broadcast to all.
const broadcast = new WebSocketServer({ port: 0, host: "127.0.0.1" });
await new Promise((resolve) => broadcast.once("listening", resolve));
const broadcastPayload = JSON.stringify({
  type: "Transition",
  startVersion: { querySet: 1, identity: 0, ts: "AAAAAAAAAAA=" },
  endVersion: { querySet: 1, identity: 0, ts: "AAAAAAAAAAA=" },
  modifications: [{ type: "QueryUpdated", queryId: 0, value: 1, logLines: [], journal: null }],
});
broadcast.on("connection", (socket: any) => {
  socket.on("message", () => {
    for (const client of broadcast.clients) client.send(broadcastPayload);
  });
});

// Peer for HTTP queries: a bare server answering the same page, computed once; /games answers the
// store's first page.
let pageJson = "";
let browseJson = "";
const plainHttp = createServer((request, response) => {
  request.resume();
  request.on("end", () => {
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(request.url === "/games" ? browseJson : pageJson);
  });
});
await new Promise<void>((resolve) => plainHttp.listen(0, "127.0.0.1", resolve));

async function queriesPerSecond(run: () => unknown, seconds: number): Promise<number> {
  const until = performance.now() + seconds * 1000;
  let count = 0;
  while (performance.now() < until) {
    await run();
    count++;
  }
  return count / seconds;
}

async function seed(documents: number) {
  for (let i = 0; i < documents; i++) {
    await backend.runMutation("messages:send", { channel: "catalog", author: `a${i % 50}`, body: `game ${i}`, score: i % 97 });
  }
  const page = await backend.runQuery("messages:pageChannel", PAGE_ARGS);
  pageJson = JSON.stringify({ status: "success", value: page, logLines: [] });
  return page.page.length;
}

async function inProcess(seconds: number) {
  const engine = await queriesPerSecond(() => backend.runQuery("messages:pageChannel", PAGE_ARGS), seconds);
  // The floor: the same rows by one prepared statement and JSON.parse.
  const db = new Database(path.join(dataDir, "backend.sqlite"), { readonly: true });
  const statement = db.prepare(
    `SELECT d.json FROM index_entries e JOIN documents d ON d.id = e.doc_id
     WHERE e.index_name = 'messages.by_channel_score' AND e.key >= ? AND e.key < ?
     ORDER BY e.key DESC LIMIT 24`,
  );
  // Keys of channel "catalog": a string tag, the text and its terminator.
  const lo = Buffer.concat([Buffer.from([0x06]), Buffer.from("catalog"), Buffer.from([0x00, 0x01])]);
  const hi = Buffer.concat([Buffer.from([0x06]), Buffer.from("catalog"), Buffer.from([0x00, 0x02])]);
  const raw = await queriesPerSecond(() => statement.all(lo, hi).map((row: any) => JSON.parse(row.json)), seconds);
  db.close();
  return { engine, raw };
}

// What the extra backends need at the end.
const closers: Array<() => Promise<void>> = [];

// The store's catalogue: the platform's own modules, seeded with the demo catalogue repeated to
// `games` titles (artwork and builds are not stored; the query does not read them).
async function startCatalogue(games: number) {
  const catalogueDir = mkdtempSync(path.join(tmpdir(), "bench-catalogue-"));
  const catalogue = await startBackend({
    port: 0,
    dataDir: catalogueDir,
    convexDir: path.join(platformDir, "convex"),
    env: { CONVEX_SITE_URL: "http://127.0.0.1:3211" },
    auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
  });
  const repeated = {
    runQuery: (name: string, args?: object) => catalogue.runQuery(name, args),
    runMutation: (name: string, args: any) => {
      if (name !== "seed:insertCatalogue") return catalogue.runMutation(name, args);
      const originals = args.games;
      const copies = Array.from({ length: games }, (_, i) => {
        const game = originals[i % originals.length];
        return i < originals.length ? game : { ...game, slug: `${game.slug}-${i}`, title: `${game.title} ${i}` };
      });
      return catalogue.runMutation(name, { ...args, games: copies });
    },
  };
  await seedIfEmpty({ backend: repeated, content: { put: async () => {} }, log: () => {} });
  return { catalogue, catalogueDir };
}

const BROWSE_ARGS = { paginationOpts: { cursor: null, numItems: 24 } };

async function browse(games: number, seconds: number) {
  const { catalogue, catalogueDir } = await startCatalogue(games);
  const first = await catalogue.runQuery("games:browse", BROWSE_ARGS);
  browseJson = JSON.stringify({ status: "success", value: first, logLines: [] });
  const engine = await queriesPerSecond(() => catalogue.runQuery("games:browse", BROWSE_ARGS), seconds);
  // The floor: every game read by one prepared statement, parsed, the approved ones ordered newest
  // release first, the first 24 taken.
  const db = new Database(path.join(catalogueDir, "backend.sqlite"), { readonly: true });
  const statement = db.prepare(
    "SELECT d.json FROM documents d JOIN tables t ON t.number = d.table_number WHERE t.name = 'games'",
  );
  const raw = await queriesPerSecond(
    () =>
      statement
        .all()
        .map((row: any) => JSON.parse(row.json))
        .filter((game: any) => game.status === "approved")
        .sort((a: any, b: any) => String(b.releaseDate ?? "").localeCompare(String(a.releaseDate ?? "")))
        .slice(0, 24),
    seconds,
  );
  db.close();
  closers.push(async () => {
    await catalogue.close();
    rmSync(catalogueDir, { recursive: true, force: true });
  });
  return { pageLength: first.page.length, engine, raw, catalogueUrl: catalogue.url };
}

process.on("message", async (message: any) => {
  switch (message.cmd) {
    case "tokens": {
      const tokens = [];
      for (let i = 0; i < message.count; i++) tokens.push(await auth.sign({ sub: `bench-user-${i}` }));
      process.send!({ tokens });
      break;
    }
    case "seed":
      process.send!({ pageLength: await seed(message.documents) });
      break;
    case "inProcess":
      process.send!(await inProcess(message.seconds));
      break;
    case "browse":
      process.send!(await browse(message.games, message.seconds));
      break;
    case "close":
      for (const close of closers) await close();
      await backend.close();
      await auth.close();
      broadcast.close();
      plainHttp.close();
      rmSync(dataDir, { recursive: true, force: true });
      process.send!({ closed: true });
      process.disconnect();
      break;
  }
});

process.send!({
  backendUrl: backend.url,
  broadcastUrl: `ws://127.0.0.1:${(broadcast.address() as { port: number }).port}`,
  plainHttpUrl: `http://127.0.0.1:${(plainHttp.address() as { port: number }).port}`,
});
