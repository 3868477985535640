// Serves the built UI the way the desktop host does: files by path, anything else gets index.html so
// the router can show the route.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webp": "image/webp",
  ".ico": "image/x-icon",
  ".woff2": "font/woff2",
  ".json": "application/json",
};

function fileFor(root: string, urlPath: string): string {
  const relative = decodeURIComponent(urlPath).replace(/^\/+/, "");
  const candidate = path.resolve(root, relative);
  const inside = candidate === root || candidate.startsWith(root + path.sep);
  if (inside && relative !== "" && fs.existsSync(candidate) && fs.statSync(candidate).isFile()) return candidate;
  return path.join(root, "index.html");
}

export async function startStaticServer(root: string, port: number): Promise<{ url: string; close: () => Promise<void> }> {
  const server = http.createServer((request, response) => {
    const file = fileFor(root, new URL(request.url ?? "/", "http://localhost").pathname);
    if (!fs.existsSync(file)) {
      response.writeHead(503).end("The UI is not built yet");
      return;
    }
    response.writeHead(200, {
      "content-type": TYPES[path.extname(file)] ?? "application/octet-stream",
      "cache-control": "no-store",
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return {
    url: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
