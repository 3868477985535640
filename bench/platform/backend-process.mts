// The server side of live-update.mts, in its own process so that the
// measured clients do not share its event loop: the local backend over the
// test fixture, and the peers it is compared with (a bare `ws` broadcast
// server, a bare `ws` echo server, a bare HTTP server, direct SQLite reads).
// Driven over IPC.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { load, loadFile, platformDir } from "../shared/platform.mts";
import { startPlainHttpPeer } from "../shared/plainHttpPeer.mts";
import { finishServerProcess } from "../shared/serverProcess.mts";

const wsModule = await load("ws");
const WebSocketServer = wsModule.WebSocketServer ?? wsModule.default.Server;
const Database = (await load("better-sqlite3")).default;
const { startBackend } = await loadFile("server/index.ts");
const { startAuthServer, TEST_ISSUER, TEST_AUDIENCE } = await loadFile("server/test/support/authServer.ts");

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
// Each broadcast carries the next value, so readers can check they saw them all in order.
let broadcastValue = 0;
const broadcastPayload = (value: number) =>
  JSON.stringify({
    type: "Transition",
    startVersion: { querySet: 1, identity: 0, ts: "AAAAAAAAAAA=" },
    endVersion: { querySet: 1, identity: 0, ts: "AAAAAAAAAAA=" },
    modifications: [{ type: "QueryUpdated", queryId: 0, value, logLines: [], journal: null }],
  });
broadcast.on("connection", (socket: any) => {
  socket.on("message", () => {
    const payload = broadcastPayload(++broadcastValue);
    for (const client of broadcast.clients) client.send(payload);
  });
});

// Peer for one user's update: a bare `ws` server answering the sender alone with a same-size message.
const echo = new WebSocketServer({ port: 0, host: "127.0.0.1" });
await new Promise((resolve) => echo.once("listening", resolve));
let echoValue = 0;
echo.on("connection", (socket: any) => {
  socket.on("message", () => socket.send(broadcastPayload(++echoValue)));
});

// Peer for HTTP queries: a bare server answering the same page, computed once.
let pageJson = "";
const plainHttp = await startPlainHttpPeer(() => pageJson);

/** Calls per second of each contender, run in turns of 100 ms so that load on the machine hits all alike. */
async function perSecondInTurns(contenders: Record<string, () => unknown>, seconds: number): Promise<Record<string, number>> {
  const calls: Record<string, number> = {};
  const spent: Record<string, number> = {};
  for (const name of Object.keys(contenders)) calls[name] = spent[name] = 0;
  for (let turn = 0; turn < seconds * 10; turn++) {
    for (const [name, run] of Object.entries(contenders)) {
      const started = performance.now();
      while (performance.now() - started < 100) {
        await run();
        calls[name]++;
      }
      spent[name] += performance.now() - started;
    }
  }
  return Object.fromEntries(Object.keys(contenders).map((name) => [name, (calls[name] / spent[name]) * 1000]));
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
  // A call the backend has not answered since the last commit: the pagination id (which clients
  // use to tell their paginated queries apart) makes each one new, so the query runs.
  let id = 0;
  const figures = await perSecondInTurns(
    {
      engine: () => backend.runQuery("messages:pageChannel", PAGE_ARGS),
      engineFresh: () =>
        backend.runQuery("messages:pageChannel", { ...PAGE_ARGS, paginationOpts: { ...PAGE_ARGS.paginationOpts, id: ++id } }),
      raw: () => statement.all(lo, hi).map((row: any) => JSON.parse(row.json)),
    },
    seconds,
  );
  db.close();
  return figures;
}

process.on("message", async (message: any) => {
  switch (message.cmd) {
    case "tokens": {
      const tokens = [];
      for (let i = 0; i < message.count; i++) tokens.push(await auth.sign({ sub: `bench-user-${i}` }));
      process.send!({ tokens });
      break;
    }
    case "cpu": {
      // CPU time this process has used, ms: read around a run to charge it its work.
      const { user, system } = process.cpuUsage();
      process.send!({ ms: (user + system) / 1000 });
      break;
    }
    case "seed":
      process.send!({ pageLength: await seed(message.documents) });
      break;
    case "inProcess":
      process.send!(await inProcess(message.seconds));
      break;
    case "close":
      await backend.close();
      await auth.close();
      broadcast.close();
      echo.close();
      plainHttp.server.close();
      finishServerProcess(dataDir);
      break;
  }
});

process.send!({
  backendUrl: backend.url,
  broadcastUrl: `ws://127.0.0.1:${(broadcast.address() as { port: number }).port}`,
  echoUrl: `ws://127.0.0.1:${(echo.address() as { port: number }).port}`,
  plainHttpUrl: plainHttp.url,
});
