// The server side of live-update.mts, in its own process so that the
// measured clients do not share its event loop: the local backend over the
// test fixture, and the peers it is compared with (a bare `ws` broadcast
// server, a bare HTTP server, direct SQLite reads). Driven over IPC.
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

// Peer for HTTP queries: a bare server answering the same page, computed once.
let pageJson = "";
const plainHttp = await startPlainHttpPeer(() => pageJson);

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
    case "close":
      await backend.close();
      await auth.close();
      broadcast.close();
      plainHttp.server.close();
      finishServerProcess(dataDir);
      break;
  }
});

process.send!({
  backendUrl: backend.url,
  broadcastUrl: `ws://127.0.0.1:${(broadcast.address() as { port: number }).port}`,
  plainHttpUrl: plainHttp.url,
});
