// The demo catalogue's game pages (/demo/games/<slug>): small public pages with Open Graph tags, the
// one kind of loopback page the backend's link previews may fetch, so previews work offline.
import { GAMES } from "../seed/catalogue.ts";
import { escapeHtml, sendJson, sendText } from "../shared/http/respond.ts";
import type { Route } from "../shared/http/server.ts";

const PREFIX = "/demo/games/";

export function demoGamePage(siteUrl: string, slug: string): string | null {
  const game = GAMES.find((candidate) => candidate.slug === slug);
  if (game === undefined) return null;
  const base = siteUrl.replace(/\/+$/, "");
  const banner = `${base}/storage/o/seed/games/${game.slug}/banner.svg`;
  const meta = (property: string, content: string) => `<meta property="${property}" content="${escapeHtml(content)}">`;
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<title>${escapeHtml(game.title)} — Talvo Games</title>
<meta name="description" content="${escapeHtml(game.shortDescription)}">
${meta("og:type", "website")}
${meta("og:site_name", "Talvo Games")}
${meta("og:title", game.title)}
${meta("og:description", game.shortDescription)}
${meta("og:image", banner)}
${meta("og:url", `${base}${PREFIX}${game.slug}`)}
</head><body>
<h1>${escapeHtml(game.title)}</h1>
<img src="${escapeHtml(banner)}" alt="" width="960">
<p>${escapeHtml(game.description)}</p>
<p>By ${escapeHtml(game.developer)}.</p>
</body></html>
`;
}

export function createDemoPageRoute(siteUrl: string): Route {
  return async (req, res, url) => {
    if (!url.pathname.startsWith(PREFIX)) return false;
    if (req.method !== "GET" && req.method !== "HEAD") {
      sendJson(res, 405, { error: "Method not allowed" });
      return true;
    }
    const page = demoGamePage(siteUrl, url.pathname.slice(PREFIX.length));
    if (page === null) sendJson(res, 404, { error: "No such demo game" });
    else sendText(res, 200, page, "text/html; charset=utf-8");
    return true;
  };
}
