import { createDesktopCompletePage } from "../auth/desktopComplete.ts";
import { Outbox, type Mailer } from "../auth/mailer.ts";
import type { AuthService } from "../auth/service.ts";
import { createContentRoutes } from "../content/http.ts";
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
  log: (line: string) => void;
}

/** Lists the development outbox, oldest first (only when mail is not sent through SMTP): GET /dev/outbox[?to=address]. */
function outboxRoute(mailer: Mailer): Route {
  return async (_req, res, url) => {
    if (url.pathname !== "/dev/outbox") return false;
    if (!(mailer instanceof Outbox)) {
      sendJson(res, 404, { error: "Mail is delivered by SMTP; there is no development outbox" });
      return true;
    }
    sendJson(res, 200, mailer.list(url.searchParams.get("to") ?? undefined));
    return true;
  };
}

/**
 * The backend's HTTP origin: authentication at /api/auth/*, the content store at /storage/*, the
 * updater's endpoint and downloads at /launcher/*, the social sign-in hand-back page and the
 * development outbox.
 */
export function startSite(options: SiteOptions): Promise<RunningServer> {
  const authRoute: Route = async (req, res, url) => {
    if (url.pathname !== options.auth.basePath && !url.pathname.startsWith(`${options.auth.basePath}/`)) return false;
    await options.auth.handle(req, res);
    return true;
  };
  return startHttpServer({
    name: "site",
    host: LOOPBACK,
    port: options.port,
    trustedOrigins: options.trustedOrigins,
    log: options.log,
    routes: [
      authRoute,
      createContentRoutes(options.content),
      createUpdateRoutes({ dataDir: options.dataDir, siteUrl: options.siteUrl }),
      createDesktopCompletePage(options.auth),
      outboxRoute(options.mailer),
    ],
  });
}
