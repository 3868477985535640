// Time from pressing "Install" in the install dialog to the "Play" button, in the real window against
// the local platform: the demo game's build from the local content store, and a 64 MB padded build from
// a loopback server. The peer is the same build fetched, checked and unpacked by curl, sha256sum and
// bsdtar (hyperfine). One run; figures go to bench/RESULTS.md.
import { execFile } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { availableParallelism, loadavg, tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { platformEndpoints, signedInClient } from "../../e2e/host/launcher-backend.mjs";
import { clickText, hasText, script, signInThroughDialog } from "../../e2e/host/launcher-page.mjs";
import { publishPaddedBuild } from "../../e2e/host/launcher-padded-build.mjs";
import { startPlatform } from "../../e2e/host/platform.mjs";
import { privateHome, programPath } from "../../e2e/host/program.mjs";
import { startProgram } from "../../e2e/host/webdriver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const APP = "talvo-app://localhost";
const LARGE_PADDING = 64 * 1024 * 1024;
const PEER_RUNS = 5;

/** Serves `bytes` at full speed from loopback; answers its address and a stop function. */
async function serveFast(bytes) {
  const server = createServer((_request, response) => {
    response.writeHead(200, { "content-type": "application/zip", "content-length": bytes.length });
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/build.zip`, close: () => new Promise((resolve) => server.close(resolve)) };
}

/** The current Linux build of a game as the player sees it. */
async function playerBuild(player, slug) {
  const { _id: gameId } = await player.query("games:getGameDetail", { slug });
  const { build } = await player.query("libraryEntries:getPlayableInfo", { gameId, platform: "linux" });
  return build;
}

/** Opens the install dialog, then times the dialog's "Install" until the page shows "Play". */
async function timeInstallToPlay(session, slug) {
  await session.navigate(`${APP}/games/${slug}`);
  await session.waitUntil(clickText("Install ·", { prefix: true }), 30000, `Install on ${slug}`);
  await session.waitUntil(hasText(" free"), 15000, "the install dialog's free space");
  // The page records the time itself; long waits inside one WebDriver script would hit its timeout.
  await session.evaluate(
    script(`
      const area = () => document.querySelector('[data-testid="game-action"]');
      const failure = () => area()?.querySelector('[role="alert"]')?.textContent;
      window.__installTiming = null;
      const started = performance.now();
      const observer = new MutationObserver(() => {
        if (area()?.innerText.trim() === "Play") window.__installTiming = { ms: performance.now() - started };
        else if (failure()) window.__installTiming = { error: failure() };
        if (window.__installTiming) observer.disconnect();
      });
      observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      window.__t.byText("Install", document.querySelector('[role="dialog"]')).click();
    `),
  );
  const timing = await session.waitUntil("return window.__installTiming;", 600000, `the install of ${slug}`);
  if (timing.error) throw new Error(`the install of ${slug} failed: ${timing.error}`);
  return timing.ms;
}

const run = promisify(execFile);

/**
 * Median seconds of curl + sha256sum + bsdtar on the build's address. Run without blocking: the large
 * build is served from this very process.
 */
async function timePeer(url) {
  const dir = mkdtempSync(path.join(tmpdir(), "talvo-bench-peer-"));
  try {
    const command = `curl -sS -o ${dir}/build.zip '${url}' && sha256sum ${dir}/build.zip >/dev/null && rm -rf ${dir}/out && mkdir ${dir}/out && bsdtar -xf ${dir}/build.zip -C ${dir}/out`;
    const report = path.join(dir, "hyperfine.json");
    await run("hyperfine", ["--style", "none", "--warmup", "1", "--runs", String(PEER_RUNS), "--export-json", report, command]);
    return JSON.parse(readFileSync(report, "utf8")).results[0].median;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function writeResults(section) {
  const resultsFile = path.resolve(here, "../RESULTS.md");
  const existing = existsSync(resultsFile) ? readFileSync(resultsFile, "utf8") : "# Benchmark results\n";
  const heading = section.split("\n")[0];
  const start = existing.indexOf(heading);
  const next = start < 0 ? -1 : existing.indexOf("\n## ", start + heading.length);
  const updated =
    start < 0
      ? existing.replace(/\n*$/, "\n\n") + section
      : existing.slice(0, start) + section + (next < 0 ? "" : existing.slice(next + 1));
  writeFileSync(resultsFile, updated);
}

const platform = await startPlatform();
const home = privateHome();
let session;
let largeBuild;
try {
  const endpoints = platformEndpoints(platform.dataDir);
  const accounts = platform.demoAccounts();
  const admin = await signedInClient(endpoints, accounts.admin);
  // The peer fetches the same address.
  ({ server: largeBuild } = await publishPaddedBuild(endpoints, admin, {
    slug: "pocket-orbit",
    paddingBytes: LARGE_PADDING,
    versionSuffix: "bench",
    serve: serveFast,
  }));
  const player = await signedInClient(endpoints, accounts.user);
  const cases = [];
  for (const slug of ["starfall-drift", "pocket-orbit"]) {
    const { _id: gameId } = await player.query("games:getGameDetail", { slug });
    await player.mutation("purchases:purchaseGame", { gameId });
    cases.push({ slug, build: await playerBuild(player, slug) });
  }

  session = await startProgram({ program: programPath, env: home.env });
  await session.navigate(`${APP}/games/${cases[0].slug}`);
  await signInThroughDialog(session, accounts.user);

  const rows = [];
  for (const { slug, build } of cases) {
    const hostMs = await timeInstallToPlay(session, slug);
    const url = build.distribution.kind === "hosted" ? `${endpoints.assetBaseUrl}/${build.distribution.storageKey}` : build.distribution.downloadUrl;
    const peerMs = (await timePeer(url)) * 1000;
    rows.push({ slug, source: build.distribution.kind === "hosted" ? "content store" : "loopback server", size: build.fileSize, hostMs, peerMs });
    console.log(`${slug}: ${build.fileSize} bytes, host ${hostMs.toFixed(0)} ms, peer ${peerMs.toFixed(0)} ms`);
  }

  const mb = (bytes) => (bytes / 1024 / 1024).toFixed(bytes < 1024 * 1024 ? 3 : 1);
  const section = [
    "## Launcher: install to play",
    "",
    `Measured by \`bench/launcher/run.sh\` on ${new Date().toISOString().slice(0, 10)}: the program in its real window under Xvfb, the local platform and its content store on loopback, load average ${loadavg()[0].toFixed(1)} at the end of the run, ${availableParallelism()} cores. Host: from the click on the install dialog's "Install" until the game page shows "Play" (download through \`download_game\`, SHA-256 check, unpacking, \`libraryEntries.recordInstalled\` and the live playable-info update), one install per build. Peer: \`curl -o\`, \`sha256sum\` and \`bsdtar -xf\` on the same address, median of ${PEER_RUNS} hyperfine runs after a warm-up.`,
    "",
    "| build | served by | size MB | host ms | peer ms | host / peer |",
    "|---|---|---|---|---|---|",
    ...rows.map(
      ({ slug, source, size, hostMs, peerMs }) =>
        `| ${slug} | ${source} | ${mb(size)} | ${hostMs.toFixed(0)} | ${peerMs.toFixed(0)} | ${(hostMs / peerMs).toFixed(2)} |`,
    ),
    "",
    "Notes: the host figure includes what the shell pipeline does not do: the install record with the backend and the live update of the playable-info subscription that turns the button into \"Play\", which is most of the time for the demo build of a few KB. With one install per build, the host figure varies between runs by a factor of two or more: run it several times before judging. The platform offers no upload slot for builds yet, so the 64 MB build (the demo game plus incompressible padding) is served by a plain loopback server in the benchmark's own process.",
    "",
  ].join("\n");
  console.log(section);
  writeResults(section);
} finally {
  await session?.close();
  await largeBuild?.close();
  await platform.stop();
  home.remove();
}
