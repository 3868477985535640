import fs from "node:fs";
import type { IncomingMessage, ServerResponse } from "node:http";
import { pipeline } from "node:stream/promises";
import { parseRange } from "./range.ts";

export interface FileToServe {
  path: string;
  size: number;
  contentType: string;
  /** Strong validator: resumed downloads send it back in If-Range. */
  etag: string;
  lastModified: Date;
  cacheControl?: string;
}

/** Answers GET or HEAD for a stored file, honouring Range (one range) and If-Range. */
export async function serveFile(req: IncomingMessage, res: ServerResponse, file: FileToServe): Promise<void> {
  const headers: Record<string, string | number> = {
    "content-type": file.contentType,
    "accept-ranges": "bytes",
    etag: file.etag,
    "last-modified": file.lastModified.toUTCString(),
    "cache-control": file.cacheControl ?? "public, max-age=0, must-revalidate",
  };
  const ifRange = req.headers["if-range"];
  const rangeStillApplies = ifRange === undefined || ifRange === file.etag;
  const range = rangeStillApplies ? parseRange(req.headers.range, file.size) : "whole";

  if (range === "unsatisfiable") {
    res.writeHead(416, { ...headers, "content-range": `bytes */${file.size}`, "content-length": 0 });
    res.end();
    return;
  }
  const { status, start, end } =
    range === "whole" ? { status: 200, start: 0, end: file.size - 1 } : { status: 206, ...range };
  if (status === 206) headers["content-range"] = `bytes ${start}-${end}/${file.size}`;
  headers["content-length"] = Math.max(0, end - start + 1);
  res.writeHead(status, headers);
  if (req.method === "HEAD" || file.size === 0) {
    res.end();
    return;
  }
  try {
    await pipeline(fs.createReadStream(file.path, { start, end }), res);
  } catch {
    // The client went away mid-body (a paused download): nothing to answer any more.
    res.destroy();
  }
}
