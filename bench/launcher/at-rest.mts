// The program at rest: processor time and memory of its processes with the signed-in home page shown and
// left alone, minimised, and while a game it started runs; the bare WebKitGTK window (bench/bridge's
// peer) showing the same UI build is measured alongside. Run by bench/launcher/at-rest.sh.
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { availableParallelism, loadavg, tmpdir } from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { signedInClient, platformEndpoints } from "../../e2e/host/launcher-backend.mjs";
import { clickText, hasText, script, signInThroughDialog } from "../../e2e/host/launcher-page.mjs";
import { serveBuild } from "../../e2e/host/launcher-padded-build.mjs";
import { startPlatform } from "../../e2e/host/platform.mjs";
import { privateHome, programPath } from "../../e2e/host/program.mjs";
import { startProgram } from "../../e2e/host/webdriver.mjs";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";

const APP = "talvo-app://localhost";
const IDLE_SECONDS = Number(process.env.IDLE_SECONDS ?? 30);
const SHORT_SECONDS = 10;
/** The page's loads end and its moving decoration stops within this long of the home page being shown. */
const SETTLE_SECONDS = 15;
/** The bench's own game plays for forty seconds: measured from this long after Play… */
const GAME_SETTLE_SECONDS = 10;
/** …for this long, so the launch itself is over and the game still runs at the end. */
const GAME_SECONDS = 15;
const PAINT_RUNS = Number(process.env.PAINT_RUNS ?? 7);
const TRACE_RUNS = Number(process.env.TRACE_RUNS ?? 5);
const GAME = "starfall-drift";
const [peerBinary, uiDist] = process.argv.slice(2);
const TICKS_PER_SECOND = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
// The browser's own processes; a game the program starts is its child too, and is not counted.
const BROWSER_PROCESSES = new Set(["talvo-games-and", "peer_window", "WebKitWebProces", "WebKitNetworkPr", "WebKitGPUProces"]);

const childrenOf = (pid: number): number[] => {
  const found: number[] = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      if (Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) === pid) found.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return found;
};
const commandName = (pid: number) => readFileSync(`/proc/${pid}/comm`, "utf8").trim();

/** `root` and its descendants that are the browser's own processes. */
function browserProcesses(root: number): number[] {
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...childrenOf(all[i]));
  return all.filter((pid) => {
    try {
      return BROWSER_PROCESSES.has(commandName(pid));
    } catch {
      return false;
    }
  });
}

function cpuTicks(pids: number[]): number {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // an exited process adds nothing
    }
  }
  return ticks;
}

/** Processor ticks of every thread of `pids`, by "process/thread" name. */
function threadTicks(pids: number[]): Map<string, number> {
  const ticks = new Map<string, number>();
  for (const pid of pids) {
    let process: string;
    let tasks: string[];
    try {
      process = commandName(pid);
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, "utf8");
        const name = `${process}/${stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"))}`;
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        ticks.set(name, (ticks.get(name) ?? 0) + Number(fields[11]) + Number(fields[12]));
      } catch {
        // the thread ended meanwhile
      }
    }
  }
  return ticks;
}

/** Percent of one core per process and thread below `root` over `seconds`, the busiest first. */
async function cpuByThread(root: number, seconds: number): Promise<{ total: number; threads: [string, number][] }> {
  const pids = browserProcesses(root);
  const before = threadTicks(pids);
  await sleep(seconds * 1000);
  const percent = (ticks: number) => (ticks / TICKS_PER_SECOND / seconds) * 100;
  const threads = [...threadTicks(pids)]
    .map(([name, ticks]): [string, number] => [name, percent(ticks - (before.get(name) ?? 0))])
    .filter(([, value]) => value > 0)
    .sort((a, b) => b[1] - a[1]);
  return { total: threads.reduce((sum, [, value]) => sum + value, 0), threads };
}

/** Percent of one core used by the browser's processes below `root` over `seconds`. */
async function cpuPercent(root: number, seconds: number): Promise<number> {
  const pids = browserProcesses(root);
  const before = cpuTicks(pids);
  await sleep(seconds * 1000);
  return ((cpuTicks(pids) - before) / TICKS_PER_SECOND / seconds) * 100;
}

function memory(root: number) {
  let rss = 0;
  let pss = 0;
  const pids = browserProcesses(root);
  for (const pid of pids) {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
  }
  return { processes: pids.length, rssMiB: rss / 1024, pssMiB: pss / 1024 };
}

/** X windows of a process, for unmapping them the way a window manager does when it minimises. */
const windowsOf = (pid: number) =>
  execFileSync("xdotool", ["search", "--all", "--onlyvisible", "--pid", String(pid), "--name", "."], { encoding: "utf8" })
    .split("\n")
    .filter(Boolean);

async function minimisedCpu(pid: number): Promise<number> {
  const windows = windowsOf(pid);
  for (const id of windows) execFileSync("xdotool", ["windowunmap", id]);
  await sleep(2000);
  const percent = await cpuPercent(pid, SHORT_SECONDS);
  for (const id of windows) execFileSync("xdotool", ["windowmap", id]);
  return percent;
}

/** The peer showing the UI build from a loopback server (signed out: it has no bridge of its own). */
async function measurePeer() {
  const server = spawn("python3", [path.join(import.meta.dirname, "../bridge/ui_server.py"), uiDist], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise<string>((resolve) => server.stdout!.once("data", (data) => resolve(String(data).trim())));
  const peer: ChildProcess = spawn(peerBinary, [], { env: { ...process.env, NO_AT_BRIDGE: "1", TALVO_DEV_URL: url }, stdio: "ignore" });
  try {
    await sleep(SETTLE_SECONDS * 1000);
    const idle = await cpuPercent(peer.pid!, IDLE_SECONDS);
    return { idle, ...memory(peer.pid!) };
  } finally {
    peer.kill();
    server.kill();
  }
}

/** The bench's steady game, compiled and zipped as `bin/steady-game`. */
function steadyGameArchive() {
  const dir = mkdtempSync(path.join(tmpdir(), "talvo-steady-game-"));
  try {
    mkdirSync(path.join(dir, "bin"));
    execFileSync("gcc", ["-O2", "-o", path.join(dir, "bin/steady-game"), path.join(import.meta.dirname, "steady_game.c")]);
    execFileSync("zip", ["-q", "-X", "build.zip", "bin/steady-game"], { cwd: dir });
    const bytes = readFileSync(path.join(dir, "build.zip"));
    return { bytes, sha256: createHash("sha256").update(bytes).digest("hex"), installSize: readFileSync(path.join(dir, "bin/steady-game")).length };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Publishes the steady game as the demo game's current Linux build, served from loopback. */
async function publishSteadyGame(admin: Awaited<ReturnType<typeof signedInClient>>, gameId: string) {
  const archive = steadyGameArchive();
  const server = await serveBuild(archive.bytes);
  await admin.mutation("games:addBuild", {
    gameId,
    platform: "linux",
    version: "40-seconds",
    distribution: { kind: "external", downloadUrl: server.url },
    fileSize: archive.bytes.length,
    installSize: archive.installSize,
    sha256: archive.sha256,
    launchPath: "bin/steady-game",
  });
  return server;
}

async function measureProgram() {
  const platform = await startPlatform();
  const home = privateHome();
  let session;
  let buildServer;
  try {
    const accounts = platform.demoAccounts();
    const endpoints = platformEndpoints(platform.dataDir);
    const player = await signedInClient(endpoints, accounts.user);
    const { _id: gameId } = await player.query("games:getGameDetail", { slug: GAME });
    buildServer = await publishSteadyGame(await signedInClient(endpoints, accounts.admin), gameId);
    await player.mutation("purchases:purchaseGame", { gameId });

    session = await startProgram({ program: programPath, env: home.env });
    const program = childrenOf(session.driver.pid).find((pid) => commandName(pid) === "talvo-games-and")!;
    await session.navigate(`${APP}/games/${GAME}`);
    await signInThroughDialog(session, accounts.user);
    await session.waitUntil(clickText("Install ·", { prefix: true }), 30000, "Install");
    await session.waitUntil(hasText(" free"), 15000, "the install dialog");
    await session.evaluate(script(`window.__t.byText("Install", document.querySelector('[role="dialog"]')).click();`));
    await session.waitUntil(
      script(`return document.querySelector('[data-testid="game-action"]')?.innerText.trim() === "Play";`),
      60000,
      "the installed game",
    );

    await session.navigate(`${APP}/`);
    const focused = await session.evaluate("return document.hasFocus();");
    const settling = await cpuPercent(program, SETTLE_SECONDS);
    const idle = await cpuPercent(program, IDLE_SECONDS);
    const mem = memory(program);
    const minimised = await minimisedCpu(program);

    // The game page's Play starts the game; the page settles first, so what is measured is the game's time.
    await session.navigate(`${APP}/games/${GAME}`);
    await session.waitUntil(script(`return !!window.__t.byText("Play");`), 30000, "Play");
    await sleep(SETTLE_SECONDS * 1000);
    await session.waitUntil(clickText("Play"), 30000, "Play");
    await session.waitUntil(script(`return !!Array.from(document.querySelectorAll('*')).find((e) => /Launching|Running/.test(e.textContent ?? ''));`), 15000, "the running game");
    const game = childrenOf(program).find((pid) => !BROWSER_PROCESSES.has(commandName(pid)));
    await sleep(GAME_SETTLE_SECONDS * 1000);
    const gameRunning = await cpuByThread(program, GAME_SECONDS);
    return { focused, settling, idle, minimised, gameRunning, gameStillRunning: game !== undefined && childrenOf(program).includes(game), ...mem };
  } finally {
    await buildServer?.close();
    await session?.close();
    await platform.stop();
    home.remove();
  }
}

/** Milliseconds from spawning `binary` until the home page has painted, in a fresh display and D-Bus session. */
function startToPaint(binary: string): number {
  const output = execFileSync(
    "xvfb-run",
    ["-a", "-s", "-screen 0 1280x720x24", "dbus-run-session", "--", "python3", path.join(import.meta.dirname, "../bridge/start_to_paint.py"), binary, uiDist],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] },
  );
  return Number(output.trim().split("\n").pop());
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const ours = await measureProgram();
const peer = await measurePeer();
// The home page needs the platform for its first screen; both windows load the same build over loopback.
const paints = { ours: [] as number[], peer: [] as number[] };
let startTrace = "";
{
  const platform = await startPlatform();
  try {
    for (let run = 0; run < PAINT_RUNS; run++) {
      paints.ours.push(startToPaint(programPath));
      paints.peer.push(startToPaint(peerBinary));
    }
    startTrace = execFileSync(
      "xvfb-run",
      ["-a", "-s", "-screen 0 1280x720x24", "dbus-run-session", "--", "python3", path.join(import.meta.dirname, "start_trace.py"), programPath, peerBinary, uiDist, String(TRACE_RUNS)],
      { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] },
    );
  } finally {
    await platform.stop();
  }
}
const ratio = (a: number, b: number) => (a / b).toFixed(2);
const section = [
  "## Launcher at rest: processor and memory",
  "",
  `Measured by \`bench/launcher/at-rest.sh\` on ${new Date().toISOString().slice(0, 10)}: the program in its real window under Xvfb (software GL, no window manager), the local platform on loopback, ${availableParallelism()} cores, load average ${loadavg()[0].toFixed(1)} at the end. Program: the player signed in, the demo game installed, the home page shown and left alone (the page ${ours.focused ? "has" : "does not have"} the focus). Peer: \`bench/bridge/peer_window.c\` showing the same UI build from a loopback server, signed out. Processor time of the browser's processes (the window's, WebKit's web and network processes), a launched game excluded; memory summed over the same processes. Targets: at most 5 % of a core idle, 0 % minimised or while a game runs, PSS at most 300 MiB.`,
  "",
  "| figure | program | peer | ratio |",
  "|---|---|---|---|",
  `| start to first paint of the home page (spawn → the home screen in place and two animation frames), median of ${PAINT_RUNS}, ms | ${median(paints.ours)} | ${median(paints.peer)} | ${ratio(median(paints.ours), median(paints.peer))} |`,
  `| processor, the first ${SETTLE_SECONDS} s after the home page is shown (its loads, then the background until it stops), % of one core | ${ours.settling.toFixed(2)} | | |`,
  `| processor, home page left alone for ${IDLE_SECONDS} s after that, % of one core | ${ours.idle.toFixed(2)} | ${peer.idle.toFixed(2)} | ${ratio(ours.idle, peer.idle)} |`,
  `| processor, window minimised (unmapped, as a window manager does), ${SHORT_SECONDS} s, % | ${ours.minimised.toFixed(2)} | | |`,
  `| processor, while a game started from the program runs, ${GAME_SECONDS} s from ${GAME_SETTLE_SECONDS} s after Play, % | ${ours.gameRunning.total.toFixed(2)} | | |`,
  `| PSS, MiB (${ours.processes} processes / peer ${peer.processes}) | ${ours.pssMiB.toFixed(0)} | ${peer.pssMiB.toFixed(0)} | ${ratio(ours.pssMiB, peer.pssMiB)} |`,
  `| RSS, MiB | ${ours.rssMiB.toFixed(0)} | ${peer.rssMiB.toFixed(0)} | ${ratio(ours.rssMiB, peer.rssMiB)} |`,
  "",
  `Start-to-paint runs, ms: program ${paints.ours.join(" ")} / peer ${paints.peer.join(" ")}. Both windows load the UI build from the same loopback server (the program through \`TALVO_DEV_URL\`), with a fresh home folder, so the home page is shown signed out.`,
  "",
  `The game (\`bench/launcher/steady_game.c\`, published as the demo game's current build: it plays 40 s) ${ours.gameStillRunning ? "was still running" : "had already ended"} at the end of its measurement. By process/thread meanwhile, % of one core: ${ours.gameRunning.threads.map(([name, value]) => `${name} ${value.toFixed(2)}`).join(", ") || "none"}.`,
  "",
  "Start-up step by step, the same way (`bench/launcher/start_trace.py`: the program's log, WebKit's process start times and the page's own timings on one clock):",
  "",
  // Only the table: the display's and D-Bus session's helpers write to the same output.
  startTrace.split("\n").filter((line) => line.startsWith("|")).join("\n"),
  "",
  "",
].join("\n");
console.log(section);
writeFileSync(RESULTS_FILE, resultsWithSection(section));
