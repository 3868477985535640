// Compiles the platform's contracts with the solc package (its compiler ships inside the package,
// nothing is downloaded). The result is cached on disk, keyed by a hash of everything that can
// change the output, so only the first start after a change pays the few seconds of compiling.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

export interface ContractArtifact {
  abi: unknown[];
  bytecode: string;
}
export type Artifacts = Record<string, ContractArtifact>;

const require = createRequire(import.meta.url);
const contractsDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "contracts");
const openZeppelinDir = path.dirname(require.resolve("@openzeppelin/contracts/package.json"));
const openZeppelinPrefix = "@openzeppelin/contracts/";

const settings = {
  optimizer: { enabled: true, runs: 200 },
  evmVersion: "cancun",
  outputSelection: { "*": { "*": ["abi", "evm.bytecode.object"] } },
};

function readSources(): Record<string, { content: string }> {
  const sources: Record<string, { content: string }> = {};
  for (const file of readdirSync(contractsDir).filter((name) => name.endsWith(".sol")).sort()) {
    sources[file] = { content: readFileSync(path.join(contractsDir, file), "utf8") };
  }
  return sources;
}

function resolveImport(importPath: string): { contents: string } | { error: string } {
  if (!importPath.startsWith(openZeppelinPrefix) || importPath.split("/").includes("..")) {
    return { error: `import outside @openzeppelin/contracts refused: ${importPath}` };
  }
  try {
    return { contents: readFileSync(path.join(openZeppelinDir, importPath.slice(openZeppelinPrefix.length)), "utf8") };
  } catch (error) {
    return { error: (error as Error).message };
  }
}

const packageVersion = (name: string) => (require(`${name}/package.json`) as { version: string }).version;

function cacheKey(sources: Record<string, { content: string }>): string {
  return createHash("sha256")
    .update(
      JSON.stringify({
        sources,
        settings,
        solc: packageVersion("solc"),
        openZeppelin: packageVersion("@openzeppelin/contracts"),
      }),
    )
    .digest("hex")
    .slice(0, 24);
}

function runCompiler(sources: Record<string, { content: string }>): Artifacts {
  // Loading the compiler takes seconds, so it is loaded only when the cache misses.
  const solc = require("solc") as typeof import("solc");
  const input = { language: "Solidity", sources, settings };
  const output = JSON.parse(solc.compile(JSON.stringify(input), { import: resolveImport }));
  const errors = (output.errors ?? []).filter((e: { severity: string }) => e.severity === "error");
  if (errors.length > 0) {
    throw new Error(`contract compilation failed:\n${errors.map((e: { formattedMessage: string }) => e.formattedMessage).join("\n")}`);
  }
  const artifacts: Artifacts = {};
  for (const file of Object.keys(sources)) {
    for (const [name, contract] of Object.entries(output.contracts[file] as Record<string, any>)) {
      artifacts[name] = { abi: contract.abi, bytecode: `0x${contract.evm.bytecode.object}` };
    }
  }
  return artifacts;
}

export interface CompiledContracts {
  /** Hash of the sources, compiler and settings; the deployment record keeps it to notice changes. */
  sourcesHash: string;
  artifacts: Artifacts;
}

/** Compiles `contracts/*.sol`, or reads the cached result for the same inputs from `cacheDir`. */
export function compileContracts(cacheDir: string): CompiledContracts {
  const sources = readSources();
  const sourcesHash = cacheKey(sources);
  const cacheFile = path.join(cacheDir, `artifacts-${sourcesHash}.json`);
  if (existsSync(cacheFile)) {
    try {
      return { sourcesHash, artifacts: JSON.parse(readFileSync(cacheFile, "utf8")) };
    } catch {
      // A damaged cache file is rebuilt below.
    }
  }
  const artifacts = runCompiler(sources);
  mkdirSync(cacheDir, { recursive: true });
  for (const stale of readdirSync(cacheDir).filter((name) => /^artifacts-[0-9a-f]+\.json$/.test(name))) {
    rmSync(path.join(cacheDir, stale), { force: true });
  }
  const temporary = `${cacheFile}.${process.pid}.tmp`;
  writeFileSync(temporary, JSON.stringify(artifacts));
  renameSync(temporary, cacheFile);
  return { sourcesHash, artifacts };
}
