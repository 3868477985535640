// A real backend engine over this folder's modules, with the pieces around it that the modules call:
// an access-token issuer (JWKS on loopback) and a content store site. Tests sign users in by
// minting tokens for profile ids they create through `users:syncAuthUser`, as the auth service does.
import { mkdtempSync, rmSync } from "node:fs";
import http from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ConvexHttpClient } from "convex/browser";
import { exportJWK, generateKeyPair, SignJWT } from "jose";
import { createContentRoutes } from "../../content/http.ts";
import { ContentStore } from "../../content/store.ts";
import { startBackend, type Backend } from "../../server/index.ts";

const convexDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const LOOPBACK = "127.0.0.1";

async function listen(server: http.Server): Promise<string> {
  await new Promise<void>((resolve) => server.listen(0, LOOPBACK, resolve));
  return `http://${LOOPBACK}:${(server.address() as AddressInfo).port}`;
}

async function freePort(): Promise<number> {
  const probe = http.createServer();
  const url = await listen(probe);
  await new Promise((resolve) => probe.close(resolve));
  return Number(new URL(url).port);
}

export interface TestPlatform {
  backend: Backend;
  content: ContentStore;
  siteUrl: string;
  /** A client signed in as the auth user `authUserId`, whose profile is created on first use. */
  signIn(authUserId: string, options?: { role?: "user" | "developer" | "admin"; email?: string; name?: string }): Promise<ConvexHttpClient>;
  /** A client for an existing auth user id, without touching its profile. */
  clientFor(authUserId: string): Promise<ConvexHttpClient>;
  anonymous(): ConvexHttpClient;
  close(): Promise<void>;
}

/** `env` adds environment variables of the backend, e.g. the points service's address. */
export async function startTestPlatform(options: { env?: Record<string, string> } = {}): Promise<TestPlatform> {
  const dataDir = mkdtempSync(path.join(tmpdir(), "talvo-convex-test-"));
  const { privateKey, publicKey } = await generateKeyPair("RS256");
  const jwk = { ...(await exportJWK(publicKey)), kid: "test", alg: "RS256", use: "sig" };
  const issuerServer = http.createServer((_req, res) => {
    res.writeHead(200, { "content-type": "application/json" });
    res.end(JSON.stringify({ keys: [jwk] }));
  });
  const issuer = await listen(issuerServer);

  const contentHmacKey = "test-content-key";
  const siteServer = http.createServer();
  const siteUrl = await listen(siteServer);
  const content = new ContentStore({ dir: path.join(dataDir, "content"), hmacKey: contentHmacKey, siteUrl });
  const contentRoutes = createContentRoutes(content);
  siteServer.on("request", (req, res) => {
    void contentRoutes(req, res, new URL(req.url ?? "/", siteUrl)).then((handled) => {
      if (!handled) res.writeHead(404).end();
    });
  });

  const backend = await startBackend({
    port: await freePort(),
    dataDir: path.join(dataDir, "backend"),
    convexDir,
    env: { CONVEX_SITE_URL: siteUrl, CONTENT_STORE_SECRET: contentHmacKey, ...options.env },
    auth: { issuer, jwksUrl: `${issuer}/jwks`, audience: "convex" },
  });

  const clientFor = async (authUserId: string) => {
    const token = await new SignJWT({})
      .setProtectedHeader({ alg: "RS256", kid: "test" })
      .setSubject(authUserId)
      .setIssuer(issuer)
      .setAudience("convex")
      .setIssuedAt()
      .setExpirationTime("15m")
      .sign(privateKey);
    const client = new ConvexHttpClient(backend.url);
    client.setAuth(token);
    return client;
  };

  return {
    backend,
    content,
    siteUrl,
    clientFor,
    async signIn(authUserId, options = {}) {
      await backend.runMutation("users:syncAuthUser", {
        authUserId,
        email: options.email ?? `${authUserId}@example.test`,
        name: options.name ?? authUserId,
        emailVerified: true,
        ...(options.role ? { role: options.role } : {}),
      });
      return await clientFor(authUserId);
    },
    anonymous: () => new ConvexHttpClient(backend.url),
    async close() {
      await backend.close();
      await Promise.all([issuerServer, siteServer].map((server) => new Promise((resolve) => server.close(resolve))));
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

/** The text a rejected call carries: a ConvexError's data, else the error message. */
export async function rejection(call: Promise<unknown>): Promise<string> {
  try {
    await call;
  } catch (error) {
    const data = (error as { data?: unknown }).data;
    return typeof data === "string" ? data : (error as Error).message;
  }
  throw new Error("the call succeeded but was expected to fail");
}
