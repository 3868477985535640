import type { IncomingMessage, ServerResponse } from "node:http";
import { fromNodeHeaders } from "better-auth/node";
import { escapeHtml, sendText } from "../shared/http/respond.ts";
import type { AuthService } from "./service.ts";

export const DESKTOP_COMPLETE_PATH = "/oauth/desktop-complete";

function page(title: string, body: string, script = ""): string {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>${escapeHtml(title)}</title><style>body{font-family:system-ui,sans-serif;max-width:32rem;margin:4rem auto;padding:0 1rem;text-align:center}a.button{display:inline-block;margin-top:1rem;padding:.6rem 1.2rem;border-radius:.5rem;background:#5b3df5;color:#fff;text-decoration:none}</style>
</head><body><h1>${escapeHtml(title)}</h1>${body}${script}</body></html>`;
}

/**
 * Where a social sign-in started in the desktop program ends, in the system browser: the one-time
 * token that the provider's callback appended is exchanged for the session token, which goes back to
 * the program through the deep link talvo://oauth-callback?sessionToken=….
 */
export function createDesktopCompletePage(service: AuthService) {
  return async function handleDesktopComplete(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    if (url.pathname !== DESKTOP_COMPLETE_PATH) return false;
    const error = url.searchParams.get("error");
    if (error) {
      sendText(res, 400, page("Sign-in did not complete", `<p>${escapeHtml(error)}</p><p>Close this tab and try again in Talvo.</p>`), "text/html; charset=utf-8");
      return true;
    }

    let sessionToken: string | undefined;
    const oneTimeToken = url.searchParams.get("ott");
    try {
      if (oneTimeToken) {
        const verified = (await service.auth.api.verifyOneTimeToken({ body: { token: oneTimeToken } })) as {
          session?: { token?: string };
        };
        sessionToken = verified.session?.token;
      } else {
        const current = await service.auth.api.getSession({ headers: fromNodeHeaders(req.headers) });
        sessionToken = current?.session.token;
      }
    } catch {
      sessionToken = undefined;
    }
    if (!sessionToken) {
      sendText(res, 400, page("Sign-in link expired", "<p>This sign-in link is no longer valid. Close this tab and start the sign-in again in Talvo.</p>"), "text/html; charset=utf-8");
      return true;
    }

    const deepLink = `talvo://oauth-callback?sessionToken=${encodeURIComponent(sessionToken)}`;
    res.setHeader("cache-control", "no-store");
    res.setHeader("referrer-policy", "no-referrer");
    sendText(
      res,
      200,
      page(
        "Signed in",
        `<p>Return to the Talvo app to continue.</p><a class="button" href="${escapeHtml(deepLink)}">Open Talvo</a>`,
        `<script>location.replace(${JSON.stringify(deepLink)});</script>`,
      ),
      "text/html; charset=utf-8",
    );
    return true;
  };
}
