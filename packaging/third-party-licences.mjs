// Prints the licence texts of the npm packages the UI build ships: the UI's dependencies and theirs,
// resolved the way Node resolves them from ui/node_modules. Development tools are not shipped, so
// they are not listed.
import { existsSync, readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../ui");
const LICENCE_FILE = /^(licen[cs]e|copying|notice)(\.(md|txt|markdown))?$/i;

// The folder of `name` as seen from the package in `fromDir` (its own node_modules, then upwards).
function resolvePackage(name, fromDir) {
  for (let dir = fromDir; dir.startsWith(uiDir); dir = path.dirname(dir)) {
    const candidate = path.join(dir, "node_modules", name);
    if (existsSync(path.join(candidate, "package.json"))) return candidate;
    if (dir === uiDir) break;
  }
  return undefined;
}

const readManifest = (dir) => JSON.parse(readFileSync(path.join(dir, "package.json"), "utf8"));

const seen = new Map();
const pending = [uiDir];
while (pending.length > 0) {
  const dir = pending.pop();
  const manifest = readManifest(dir);
  const wanted = { ...manifest.dependencies, ...manifest.optionalDependencies, ...(dir === uiDir ? {} : manifest.peerDependencies) };
  for (const name of Object.keys(wanted)) {
    const found = resolvePackage(name, dir);
    if (found && !seen.has(found)) {
      seen.set(found, readManifest(found));
      pending.push(found);
    }
  }
}

const entries = [...seen.entries()].sort(([, a], [, b]) => `${a.name}@${a.version}`.localeCompare(`${b.name}@${b.version}`));
const printed = new Set();
for (const [dir, manifest] of entries) {
  const id = `${manifest.name}@${manifest.version}`;
  if (printed.has(id)) continue;
  printed.add(id);
  const licence = typeof manifest.license === "string" ? manifest.license : manifest.license?.type ?? "see below";
  const texts = readdirSync(dir)
    .filter((file) => LICENCE_FILE.test(file))
    .sort()
    .map((file) => readFileSync(path.join(dir, file), "utf8").trim());
  process.stdout.write(`${"=".repeat(72)}\n${id} (${licence})\n\n${texts.join("\n\n") || `Licence: ${licence} (the package ships no licence file)`}\n\n`);
}
