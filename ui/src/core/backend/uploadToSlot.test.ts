import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, expect, it } from "vitest";
import { putToUploadSlot, UploadError } from "./uploadToSlot";

// A real HTTP server standing in for the content store: /ok stores, /refuse answers 403, /stall never answers.
let server: Server;
let base = "";
const received: { type?: string; bytes: number }[] = [];

beforeAll(async () => {
  server = createServer((request, response) => {
    response.setHeader("access-control-allow-origin", "*");
    response.setHeader("access-control-allow-methods", "PUT");
    response.setHeader("access-control-allow-headers", "content-type");
    response.setHeader("access-control-expose-headers", "etag");
    if (request.method === "OPTIONS") return response.end();
    if (request.url === "/stall") return;
    let bytes = 0;
    request.on("data", (chunk: Buffer) => (bytes += chunk.length));
    request.on("end", () => {
      received.push({ type: request.headers["content-type"], bytes });
      if (request.url === "/refuse") {
        response.statusCode = 403;
        return response.end("slot expired");
      }
      response.setHeader("etag", '"abc123"');
      response.end();
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(() => {
  server.closeAllConnections();
  server.close();
});

it("sends the file with its type and answers the ETag without quotes, ending at full progress", async () => {
  const progress: number[] = [];
  const file = new Blob([new Uint8Array(300_000)], { type: "application/zip" });
  expect(await putToUploadSlot(`${base}/ok`, file, undefined, { onProgress: (f) => progress.push(f) })).toBe("abc123");
  expect(received.at(-1)).toEqual({ type: "application/zip", bytes: 300_000 });
  expect(progress.at(-1)).toBe(1);
  expect(progress.every((fraction, i) => fraction >= (progress[i - 1] ?? 0) && fraction <= 1)).toBe(true);
});

it("fails with the status and the store's answer", async () => {
  const upload = putToUploadSlot(`${base}/refuse`, new Blob(["x"]));
  await expect(upload).rejects.toThrow(new UploadError("Upload failed (403): slot expired"));
});

it("fails with the network text when nothing answers", async () => {
  const closed = createServer();
  await new Promise<void>((resolve) => closed.listen(0, "127.0.0.1", resolve));
  const port = (closed.address() as AddressInfo).port;
  await new Promise((resolve) => closed.close(resolve));
  await expect(putToUploadSlot(`http://127.0.0.1:${port}/x`, new Blob(["x"]))).rejects.toThrow(
    "Network error during upload",
  );
});

it("stops when aborted", async () => {
  const controller = new AbortController();
  const upload = putToUploadSlot(`${base}/stall`, new Blob(["x"]), undefined, { signal: controller.signal });
  controller.abort();
  await expect(upload).rejects.toMatchObject({ name: "AbortError" });
});
