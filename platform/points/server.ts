import type { IncomingMessage, ServerResponse } from "node:http";
import path from "node:path";
import Database from "better-sqlite3";
import { LOOPBACK } from "../shared/config.ts";
import { sendJson } from "../shared/http/respond.ts";
import { startHttpServer, type RunningServer } from "../shared/http/server.ts";
import { bearerValue, createApiKeyCheck } from "./apiKey.ts";
import { PointsLedger } from "./ledger.ts";
import { InvalidCursorError, type ClubPostSource } from "./posts.ts";
import { createSessionCheck, type SessionUser } from "./sessions.ts";

export interface PointsServiceOptions {
  port: number;
  dataDir: string;
  siteUrl: string;
  jwtSecret: string;
  trustedOrigins: string[];
  log: (line: string) => void;
  /** The backend's club feeds; without it the club routes answer 503. */
  clubPosts?: ClubPostSource;
}

const MAX_PAGE_SIZE = 100;

/** Positive whole number from a query value, else the fallback; capped at `max`. */
function count(value: string | null, fallback: number, max = Number.MAX_SAFE_INTEGER): number {
  const parsed = Number(value);
  return Number.isSafeInteger(parsed) && parsed > 0 ? Math.min(parsed, max) : fallback;
}

const failure = (res: ServerResponse, status: number, message: string) => sendJson(res, status, { success: false, message });

/**
 * The platform API service: points (`/user/get-cp`, `/user/list-cp-transaction`), the signed-in user
 * (`/user/me`) and the backend's club feeds (`/post/club/hot/<clubId>`, `/post/club/<clubId>/posts`). Every request
 * carries the desktop client's API key ("authorization" under /user/, "c-x-token" under /post/club/);
 * user data also needs a session token ("x-auth-token") that the authentication service vouches for.
 * Answers are `{ success, data }` envelopes, except the transaction page, which is the page itself.
 */
export async function startPointsService(options: PointsServiceOptions) {
  const db = new Database(path.join(options.dataDir, "api.sqlite"));
  db.pragma("journal_mode = WAL");
  const ledger = new PointsLedger(db);
  const isValidApiKey = createApiKeyCheck(options.jwtSecret);
  const sessionUser = createSessionCheck(options.siteUrl);

  async function signedInUser(req: IncomingMessage, res: ServerResponse): Promise<SessionUser | undefined> {
    const token = bearerValue(req.headers["x-auth-token"]);
    if (!token) {
      failure(res, 401, "Missing session token");
      return undefined;
    }
    const user = await sessionUser(token);
    if (!user) failure(res, 401, "Invalid or expired session");
    return user ?? undefined;
  }

  async function userRoutes(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    if (!url.pathname.startsWith("/user/")) return false;
    if (!(await isValidApiKey(bearerValue(req.headers.authorization)))) {
      failure(res, 401, "Invalid API key");
      return true;
    }
    if (req.method !== "GET") {
      failure(res, 405, "Method not allowed");
      return true;
    }
    const handlers: Record<string, (user: SessionUser) => void> = {
      "/user/get-cp": (user) => sendJson(res, 200, { success: true, data: ledger.summary(user.id) }),
      "/user/list-cp-transaction": (user) =>
        sendJson(res, 200, {
          success: true,
          ...ledger.page(user.id, count(url.searchParams.get("page"), 1), count(url.searchParams.get("limit"), 20, MAX_PAGE_SIZE)),
        }),
      "/user/me": (user) => sendJson(res, 200, { success: true, data: user }),
    };
    const handler = handlers[url.pathname];
    if (!handler) {
      failure(res, 404, "Not found");
      return true;
    }
    const user = await signedInUser(req, res);
    if (user) handler(user);
    return true;
  }

  async function clubRoutes(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    if (!url.pathname.startsWith("/post/club/")) return false;
    if (!(await isValidApiKey(bearerValue(req.headers["c-x-token"])))) {
      failure(res, 401, "Invalid API key");
      return true;
    }
    const hot = /^\/post\/club\/hot\/([^/]+)$/.exec(url.pathname);
    const feed = /^\/post\/club\/([^/]+)\/posts$/.exec(url.pathname);
    let clubId = "";
    try {
      clubId = decodeURIComponent((hot ?? feed)?.[1] ?? "");
    } catch {
      // A malformed escape names no club.
    }
    if (!clubId) {
      failure(res, 404, "Not found");
      return true;
    }
    if (req.method !== "GET") {
      failure(res, 405, "Method not allowed");
      return true;
    }
    // A session is optional for reading; a session that is sent must be valid, and its user's club
    // roles decide which members-only posts show.
    let reader: SessionUser | undefined;
    if (req.headers["x-auth-token"] !== undefined) {
      reader = await signedInUser(req, res);
      if (!reader) return true;
    }
    if (!options.clubPosts) {
      failure(res, 503, "Club posts are not available");
      return true;
    }
    const limit = count(url.searchParams.get("limit"), 20, MAX_PAGE_SIZE);
    const cursor = url.searchParams.get("cursor") ?? undefined;
    try {
      const page = await options.clubPosts.page(hot ? "hot" : "new", clubId, limit, cursor, reader?.id);
      sendJson(res, 200, { success: true, data: page });
    } catch (error) {
      if (!(error instanceof InvalidCursorError)) throw error;
      failure(res, 400, error.message);
    }
    return true;
  }

  const server: RunningServer = await startHttpServer({
    name: "points",
    host: LOOPBACK,
    port: options.port,
    trustedOrigins: options.trustedOrigins,
    log: options.log,
    routes: [userRoutes, clubRoutes],
  });

  return {
    url: server.url,
    ledger,
    async close(): Promise<void> {
      await server.close();
      db.close();
    },
  };
}

export type PointsService = Awaited<ReturnType<typeof startPointsService>>;
