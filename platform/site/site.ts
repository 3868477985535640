import { createHash, timingSafeEqual } from "node:crypto";
import { createDesktopCompletePage } from "../auth/desktopComplete.ts";
import { CLIENT_ADDRESS_HEADER } from "../auth/limits.ts";
import { Outbox, type Mailer } from "../auth/mailer.ts";
import { createRoleWriteRoute } from "../auth/roleWrites.ts";
import type { AuthService } from "../auth/service.ts";
import { createContentRoutes } from "../content/http.ts";
import { createDemoPageRoute } from "./demoPages.ts";
import type { ContentStore } from "../content/store.ts";
import { LOOPBACK } from "../shared/config.ts";
import { sendJson } from "../shared/http/respond.ts";
import { createUpdateRoutes } from "../update/http.ts";
import { startHttpServer, type Route, type RunningServer } from "../shared/http/server.ts";

export interface SiteOptions {
  port: number;
  siteUrl: string;
  dataDir: string;
  trustedOrigins: string[];
  auth: AuthService;
  content: ContentStore;
  mailer: Mailer;
  /** Asked for by the development outbox. */
  outboxToken: string;
  /** Asked for by role writes from the backend. */
  roleWriteKey: string;
  log: (line: string) => void;
}

const digest = (text: string) => createHash("sha256").update(text).digest();

/**
 * Lists the development outbox, oldest first (only when mail is not sent through SMTP):
 * GET /dev/outbox[?to=address] with `authorization: Bearer <outbox token>`. The list holds every
 * mailed code, so only someone who can read the data folder gets it.
 */
function outboxRoute(mailer: Mailer, token: string): Route {
  const expected = digest(`Bearer ${token}`);
  return async (req, res, url) => {
    if (url.pathname !== "/dev/outbox") return false;
    if (!(mailer instanceof Outbox)) {
      sendJson(res, 404, { error: "Mail is delivered by SMTP; there is no development outbox" });
      return true;
    }
    if (!timingSafeEqual(digest(req.headers.authorization ?? ""), expected)) {
      sendJson(res, 401, { error: "The development outbox asks for its token (devOutboxToken in the data folder's secrets.json)" });
      return true;
    }
    sendJson(res, 200, mailer.list(url.searchParams.get("to") ?? undefined));
    return true;
  };
}

/**
 * The backend's HTTP origin: authentication at /api/auth/*, the content store at /storage/*, the
 * updater's endpoint and downloads at /launcher/*, the social sign-in hand-back page, the demo
 * games' public pages at /demo/games/* and the development outbox.
 */
export function startSite(options: SiteOptions): Promise<RunningServer> {
  const authRoute: Route = async (req, res, url) => {
    if (url.pathname !== options.auth.basePath && !url.pathname.startsWith(`${options.auth.basePath}/`)) return false;
    req.headers[CLIENT_ADDRESS_HEADER] = req.socket.remoteAddress ?? "";
    await options.auth.handle(req, res);
    return true;
  };
  return startHttpServer({
    name: "site",
    host: LOOPBACK,
    port: options.port,
    trustedOrigins: options.trustedOrigins,
    log: options.log,
    // A build of several gigabytes may take longer to upload than Node's 5 minutes per request.
    requestTimeoutMs: 0,
    idleTimeoutMs: 2 * 60 * 1000,
    routes: [
      authRoute,
      createContentRoutes(options.content),
      createUpdateRoutes({ dataDir: options.dataDir, siteUrl: options.siteUrl }),
      createDesktopCompletePage(options.auth),
      createDemoPageRoute(options.siteUrl),
      createRoleWriteRoute(options.auth, options.roleWriteKey),
      outboxRoute(options.mailer, options.outboxToken),
    ],
  });
}
