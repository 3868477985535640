// A build of a demo game served slowly from loopback, so that a test can pause a download midway. The
// archive is the game's own zip with an incompressible padding file added; the server honours Range,
// as the resume after a pause needs.
import { execFileSync } from "node:child_process";
import { createHash, randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";

/** The game's zip plus `padding.bin` of `paddingBytes` random bytes, stored uncompressed. */
export function paddedArchive(originalZip, paddingBytes) {
  const dir = mkdtempSync(path.join(tmpdir(), "talvo-slow-build-"));
  try {
    const archive = path.join(dir, "build.zip");
    writeFileSync(archive, originalZip);
    writeFileSync(path.join(dir, "padding.bin"), randomBytes(paddingBytes));
    execFileSync("zip", ["-q", "-0", "-X", archive, "padding.bin"], { cwd: dir });
    const bytes = readFileSync(archive);
    return { bytes, sha256: createHash("sha256").update(bytes).digest("hex") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Serves `bytes` at `/build.zip`, `bytesPerSecond` at most, with Range support. */
export async function serveSlowly(bytes, bytesPerSecond) {
  const chunk = 16 * 1024;
  const server = createServer((request, response) => {
    const range = /^bytes=(\d+)-$/.exec(request.headers.range ?? "");
    const start = range ? Math.min(Number(range[1]), bytes.length) : 0;
    response.writeHead(range ? 206 : 200, {
      "content-type": "application/zip",
      "content-length": bytes.length - start,
      ...(range ? { "content-range": `bytes ${start}-${bytes.length - 1}/${bytes.length}` } : {}),
    });
    let offset = start;
    const timer = setInterval(() => {
      if (response.destroyed) return clearInterval(timer);
      const end = Math.min(offset + chunk, bytes.length);
      response.write(bytes.subarray(offset, end));
      offset = end;
      if (offset >= bytes.length) {
        clearInterval(timer);
        response.end();
      }
    }, (chunk / bytesPerSecond) * 1000);
    response.on("close", () => clearInterval(timer));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/build.zip`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
