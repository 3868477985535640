// A larger build of a demo game, published as its current Linux build and served from loopback: the
// game's own zip with an incompressible padding file added. Served slowly (honouring Range, as the
// resume after a pause needs) a test can pause the download midway; a server whose network a test
// cuts and restores shows what a player without a connection sees.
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
 * for builds. A game without a Linux build of its own gets the one of the game `buildOf` names (a
 * live game then supports Linux). Answers the game's id and the server.
 */
export async function publishPaddedBuild(endpoints, admin, { slug, buildOf = slug, paddingBytes, versionSuffix, serve }) {
  const { _id: gameId } = await admin.query("games:getGameDetail", { slug });
  const source = await admin.query("games:getGame", { gameId: (await admin.query("games:getGameDetail", { slug: buildOf }))._id });
  const current = source.builds.find((build) => build.platform === "linux" && build.isCurrent);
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
export const serveSlowly = (bytes, bytesPerSecond) => serveBuild(bytes, { bytesPerSecond });

/**
 * Serves `bytes` at `/build.zip` with Range support, `bytesPerSecond` at most (else as fast as the
 * client reads). `cutNetwork()` drops the connections of running transfers after `afterBytes` more
 * bytes and resets every later connection until `restoreNetwork()`. `setBytesPerSecond()` changes
 * the rate of running transfers too (undefined: unlimited). `transfers` records each response: first
 * byte offset, bytes sent, and when it started and ended.
 */
export async function serveBuild(bytes, { bytesPerSecond: initialRate } = {}) {
  let bytesPerSecond = initialRate;
  const chunk = 16 * 1024;
  const transfers = [];
  let cut = null; // null: connected; else the bytes a running transfer may still send
  const server = createServer((request, response) => {
    if (cut !== null && cut.remaining <= 0) return request.socket.destroy();
    const range = /^bytes=(\d+)-$/.exec(request.headers.range ?? "");
    const start = range ? Math.min(Number(range[1]), bytes.length) : 0;
    const transfer = { from: start, sent: 0, startedAt: Date.now(), endedAt: null };
    transfers.push(transfer);
    response.writeHead(range ? 206 : 200, {
      "content-type": "application/zip",
      "content-length": bytes.length - start,
      ...(range ? { "content-range": `bytes ${start}-${bytes.length - 1}/${bytes.length}` } : {}),
    });
    let offset = start;
    const sendNext = () => {
      if (response.destroyed) return;
      let end = Math.min(offset + chunk, bytes.length);
      if (cut !== null) {
        end = Math.min(end, offset + cut.remaining);
        cut.remaining -= end - offset;
      }
      const written = response.write(bytes.subarray(offset, end));
      transfer.sent += end - offset;
      offset = end;
      if (offset >= bytes.length) {
        transfer.endedAt = Date.now();
        return response.end();
      }
      if (cut !== null && cut.remaining <= 0) return response.socket?.destroy();
      if (bytesPerSecond) setTimeout(sendNext, (chunk / bytesPerSecond) * 1000);
      else if (written) setImmediate(sendNext);
      else response.once("drain", sendNext);
    };
    sendNext();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/build.zip`,
    transfers,
    cutNetwork: (afterBytes = 0) => (cut = { remaining: afterBytes }),
    restoreNetwork: () => (cut = null),
    setBytesPerSecond: (rate) => (bytesPerSecond = rate),
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
