// The server side of signin.mts, in its own process so that the measured clients do not share its
// event loop: the real authentication service behind the site server and the real backend over the
// platform's own functions, kept in step as main.ts does, with the limits of every start. Also the
// peers: a bare HTTP server and a bare `ws` server answering with bodies of the same sizes.
// Driven over IPC.
import { randomBytes } from "node:crypto";
import { mkdtempSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { load, loadFile, platformDir } from "../shared/platform.mts";
import { finishServerProcess } from "../shared/serverProcess.mts";

const wsModule = await load("ws");
const WebSocketServer = wsModule.WebSocketServer ?? wsModule.default.Server;
const { createAuthService } = await loadFile("auth/service.ts");
const { backendSink } = await loadFile("auth/sync.ts");
const { Outbox } = await loadFile("auth/mailer.ts");
const { ContentStore } = await loadFile("content/store.ts");
const { startSite } = await loadFile("site/site.ts");
const { freePort } = await loadFile("site/testing.ts");
const { startBackend } = await loadFile("server/index.ts");

export const UI_ORIGIN = "talvo-app://localhost";
const quiet = () => {};

const dataDir = mkdtempSync(path.join(tmpdir(), "bench-signin-"));
const sitePort = await freePort();
const siteUrl = `http://127.0.0.1:${sitePort}`;
const mailer = new Outbox(quiet);
const auth = await createAuthService({
  dataDir,
  siteUrl,
  uiUrl: "http://127.0.0.1:1420",
  secret: randomBytes(32).toString("base64url"),
  trustedOrigins: [UI_ORIGIN],
  mailer,
  env: {},
  log: quiet,
});
const content = new ContentStore({ dir: path.join(dataDir, "content"), hmacKey: "bench", siteUrl });
const site = await startSite({
  port: sitePort,
  siteUrl,
  dataDir,
  trustedOrigins: [UI_ORIGIN],
  auth,
  content,
  mailer,
  outboxToken: randomBytes(16).toString("hex"),
  roleWriteKey: randomBytes(16).toString("hex"),
  log: quiet,
});
const backend = await startBackend({
  port: 0,
  dataDir,
  convexDir: path.join(platformDir, "convex"),
  env: { CONVEX_SITE_URL: siteUrl },
  auth: { issuer: siteUrl, jwksUrl: `${siteUrl}/api/auth/convex/jwks`, audience: "convex" },
  allowedOrigins: [UI_ORIGIN],
});
auth.connect(backendSink(backend));

/** Verified accounts with one password (hashed once: the accounts are set-up, not what is measured). */
async function makeAccounts(count: number, password: string) {
  const context = await auth.auth.$context;
  const hash = await context.password.hash(password);
  const emails: string[] = [];
  for (let i = 0; i < count; i++) {
    const email = `bench-${i}@example.test`;
    const user = await context.internalAdapter.createUser({ email, name: `Bench ${i}`, emailVerified: true });
    await context.internalAdapter.linkAccount({ userId: user.id, providerId: "credential", accountId: user.id, password: hash });
    emails.push(email);
  }
  return emails;
}

// Peers: a bare HTTP server answering every request with a body of the given size, and a bare `ws`
// server answering every message with one of the given size.
let httpBody = "";
const plainHttp = createServer((request, response) => {
  request.resume();
  request.on("end", () => {
    response.writeHead(200, { "content-type": "application/json", "content-length": Buffer.byteLength(httpBody) });
    response.end(httpBody);
  });
});
await new Promise<void>((resolve) => plainHttp.listen(0, "127.0.0.1", resolve));
let wsReply = "";
const plainWs = new WebSocketServer({ port: 0, host: "127.0.0.1" });
await new Promise((resolve) => plainWs.once("listening", resolve));
plainWs.on("connection", (socket: any) => socket.on("message", () => socket.send(wsReply)));

const padded = (size: number) => JSON.stringify({ pad: "x".repeat(Math.max(0, size - 10)) });

process.send!({
  siteUrl,
  backendUrl: backend.url,
  plainHttpUrl: `http://127.0.0.1:${(plainHttp.address() as { port: number }).port}`,
  plainWsUrl: `ws://127.0.0.1:${(plainWs.address() as { port: number }).port}`,
});

process.on("message", async (message: any) => {
  switch (message.cmd) {
    case "accounts":
      process.send!({ emails: await makeAccounts(message.count, message.password) });
      break;
    case "peerSizes":
      httpBody = padded(message.httpBytes);
      wsReply = padded(message.wsBytes);
      process.send!({ ok: true });
      break;
    case "close":
      await backend.close();
      await site.close();
      auth.close();
      plainHttp.close();
      plainWs.close();
      finishServerProcess(dataDir);
      break;
  }
});
