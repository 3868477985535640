import type { IncomingMessage, ServerResponse } from "node:http";
import { sendJson } from "../shared/http/respond.ts";
import { serveFile } from "../shared/http/serveFile.ts";
import type { ContentStore } from "./store.ts";

export const OBJECT_PREFIX = "/storage/o/";

/** Serves `/storage/o/<key>`: GET/HEAD with Range, PUT to a signed upload slot, signed DELETE. */
export function createContentRoutes(store: ContentStore) {
  return async function handleContent(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    if (!url.pathname.startsWith(OBJECT_PREFIX)) return false;
    let key: string;
    try {
      key = decodeURIComponent(url.pathname.slice(OBJECT_PREFIX.length));
    } catch {
      sendJson(res, 400, { error: "Invalid object key" });
      return true;
    }

    switch (req.method) {
      case "GET":
      case "HEAD": {
        const file = store.stat(key);
        if (!res.hasHeader("access-control-allow-origin")) res.setHeader("access-control-allow-origin", "*");
        if (!file) {
          sendJson(res, 404, { error: "No such object" });
          return true;
        }
        await serveFile(req, res, file);
        return true;
      }
      case "PUT": {
        const length = req.headers["content-length"];
        try {
          const outcome = await store.acceptUpload(
            key,
            url.searchParams,
            req.headers["content-type"],
            length === undefined ? undefined : Number(length),
            req,
          );
          if (!outcome.ok) {
            // The rest of a refused body is not read: close the connection rather than drain it.
            res.setHeader("connection", "close");
            sendJson(res, outcome.status, { error: outcome.message });
            return true;
          }
          // Uploaders read the ETag as the upload's result: the digest of the bytes stored.
          res.setHeader("etag", `"${outcome.sha256}"`);
          sendJson(res, 200, { key, publicUrl: store.publicUrl(key), size: outcome.size, sha256: outcome.sha256 });
        } catch (error) {
          if (!res.headersSent) sendJson(res, 400, { error: `Upload failed: ${(error as Error).message}` });
        }
        return true;
      }
      case "DELETE": {
        if (!store.deletionAllowed(key, url.searchParams)) {
          sendJson(res, 403, { error: "Deletion address is not validly signed or has expired" });
          return true;
        }
        store.delete(key);
        res.writeHead(204);
        res.end();
        return true;
      }
      default:
        res.setHeader("allow", "GET, HEAD, PUT, DELETE");
        sendJson(res, 405, { error: "Method not allowed" });
        return true;
    }
  };
}
