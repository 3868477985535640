// Linux builds of the demo games: each C program in ./games is compiled with gcc and zipped with its
// executable bit, ready for the content store and the desktop program's installer.
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtemp, mkdir, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const gamesDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "games");

export interface DemoGameSource {
  /** File name of the C source in ./games, also the executable's name. */
  program: string;
  title: string;
  version: string;
}

export interface BuiltArchive {
  bytes: Buffer;
  sha256: string;
  fileSize: number;
  installSize: number;
  /** The executable, relative to the install folder. */
  launchPath: string;
}

async function tool(command: string, args: string[], cwd: string): Promise<void> {
  try {
    await run(command, args, { cwd });
  } catch (error) {
    const failure = error as NodeJS.ErrnoException & { stderr?: string };
    if (failure.code === "ENOENT") {
      throw new Error(`The demo game builds need "${command}" (listed in scripts/apt-packages.txt).`);
    }
    throw new Error(`${command} failed: ${failure.stderr?.trim() || failure.message}`);
  }
}

/** Compiles one demo game and zips `bin/<program>` and a README into an archive. */
export async function buildDemoGame(game: DemoGameSource): Promise<BuiltArchive> {
  const workDir = await mkdtemp(path.join(tmpdir(), "talvo-demo-build-"));
  try {
    const installDir = path.join(workDir, "install");
    await mkdir(path.join(installDir, "bin"), { recursive: true });
    const launchPath = `bin/${game.program}`;
    await tool(
      "gcc",
      ["-O2", "-std=c11", "-Wall", "-o", path.join(installDir, launchPath), path.join(gamesDir, `${game.program}.c`), "-lm"],
      workDir,
    );
    await writeFile(
      path.join(installDir, "README.txt"),
      `${game.title} ${game.version}\nA demo game of the Talvo catalogue. Run ${launchPath}; it plays for about five seconds.\n`,
    );
    // -X leaves out extra timestamps and ids; the Unix mode (and its executable bit) is always kept.
    const archive = path.join(workDir, "build.zip");
    await tool("zip", ["-q", "-X", "-r", archive, "bin", "README.txt"], installDir);

    const bytes = await readFile(archive);
    const sizes = await Promise.all([launchPath, "README.txt"].map((file) => stat(path.join(installDir, file))));
    return {
      bytes,
      sha256: createHash("sha256").update(bytes).digest("hex"),
      fileSize: bytes.length,
      installSize: sizes.reduce((sum, file) => sum + file.size, 0),
      launchPath,
    };
  } finally {
    await rm(workDir, { recursive: true, force: true });
  }
}
