// A larger build of a demo game, published as its current Linux build and served from loopback: the
// game's own zip with an incompressible padding file added. Served slowly (honouring Range, as the
// resume after a pause needs) a test can pause the download midway.
import { execFileSync } from "node:child_process";
import { createHash, randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";

/** The game's zip plus `padding.bin` of `paddingBytes` random bytes, stored uncompressed. */
function paddedArchive(originalZip, paddingBytes) {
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

/**
 * Publishes, as an admin, the game's current Linux build with `paddingBytes` added as its new current
 * build, served by `serve(bytes)` (which answers `{ url, close }`); the platform offers no upload slot
 * for builds. Answers the game's id and the server.
 */
export async function publishPaddedBuild(endpoints, admin, { slug, paddingBytes, versionSuffix, serve }) {
  const { _id: gameId } = await admin.query("games:getGameDetail", { slug });
  const game = await admin.query("games:getGame", { gameId });
  const current = game.builds.find((build) => build.platform === "linux" && build.isCurrent);
  const original = Buffer.from(await (await fetch(`${endpoints.assetBaseUrl}/${current.distribution.storageKey}`)).arrayBuffer());
  const archive = paddedArchive(original, paddingBytes);
  const server = await serve(archive.bytes);
  await admin.mutation("games:addBuild", {
    gameId,
    platform: "linux",
    version: `${current.version}-${versionSuffix}`,
    distribution: { kind: "external", downloadUrl: server.url },
    fileSize: archive.bytes.length,
    installSize: current.installSize + paddingBytes,
    sha256: archive.sha256,
    launchPath: current.launchPath,
  });
  return { gameId, server };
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
