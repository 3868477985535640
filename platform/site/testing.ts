import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { Outbox } from "../auth/mailer.ts";
import { createAuthService, type AuthService } from "../auth/service.ts";
import type { AuthSink } from "../auth/sync.ts";
import { ContentStore } from "../content/store.ts";
import { LOOPBACK } from "../shared/config.ts";
import { startSite } from "./site.ts";

/** The origin tests send, as the UI's development server would. */
export const UI_ORIGIN = "http://localhost:1420";

export async function freePort(): Promise<number> {
  const server = net.createServer();
  await new Promise<void>((resolve) => server.listen(0, LOOPBACK, resolve));
  const { port } = server.address() as net.AddressInfo;
  await new Promise((resolve) => server.close(resolve));
  return port;
}

export function temporaryDataDir(): string {
  return fs.mkdtempSync(path.join(os.tmpdir(), "talvo-platform-test-"));
}

/** A sink that records every report, for tests that check what the backend would be told. */
export function recordingSink() {
  const reports: { kind: keyof AuthSink; payload: Record<string, unknown> }[] = [];
  const record = (kind: keyof AuthSink) => async (payload: object) => {
    reports.push({ kind, payload: payload as Record<string, unknown> });
  };
  const sink: AuthSink = {
    userChanged: record("userChanged"),
    sessionChanged: record("sessionChanged"),
    sessionEnded: record("sessionEnded"),
    userSessionsCleared: record("userSessionsCleared"),
    passwordResetIssued: record("passwordResetIssued"),
  };
  return { sink, reports, of: (kind: keyof AuthSink) => reports.filter((report) => report.kind === kind).map((report) => report.payload) };
}

export interface TestSite {
  url: string;
  dataDir: string;
  auth: AuthService;
  content: ContentStore;
  outbox: Outbox;
  /** What GET /dev/outbox asks for in `authorization: Bearer …`. */
  outboxToken: string;
  /** What role writes from the backend carry in `authorization: Bearer …`. */
  roleWriteKey: string;
  close(): Promise<void>;
}

/** The real site server (auth, content store, update endpoint, outbox) on a free loopback port. */
export async function startTestSite(options: { dataDir?: string; env?: NodeJS.ProcessEnv; contentHmacKey?: string } = {}): Promise<TestSite> {
  const dataDir = options.dataDir ?? temporaryDataDir();
  const port = await freePort();
  const siteUrl = `http://${LOOPBACK}:${port}`;
  const quiet = () => {};
  const outbox = new Outbox(quiet);
  const outboxToken = "test-outbox-token";
  const roleWriteKey = "test-role-write-key";
  const auth = await createAuthService({
    dataDir,
    siteUrl,
    uiUrl: UI_ORIGIN,
    secret: "test-secret-test-secret-test-secret-0123",
    trustedOrigins: [UI_ORIGIN],
    mailer: outbox,
    env: options.env ?? {},
    log: quiet,
  });
  const content = new ContentStore({ dir: path.join(dataDir, "content"), hmacKey: options.contentHmacKey ?? "test-content-key", siteUrl });
  const site = await startSite({ port, siteUrl, dataDir, trustedOrigins: [UI_ORIGIN], auth, content, mailer: outbox, outboxToken, roleWriteKey, log: quiet });
  return {
    url: site.url,
    dataDir,
    auth,
    content,
    outbox,
    outboxToken,
    roleWriteKey,
    async close() {
      await site.close();
      auth.close();
      if (!options.dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
