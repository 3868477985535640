// What a Convex deployment can bundle from this folder: its own files, `convex`, the npm packages
// named here, and node's built-in modules and globals only for files marked "use node" (Convex runs
// the rest in its own JavaScript runtime, which has none). Anything else, such as the local engine in
// `../server`, would work here and break the deployment.
import { builtinModules } from "node:module";
import fs from "node:fs";
import path from "node:path";

/** npm packages the functions use: pure JavaScript, installed with the folder's package.json. */
export const BUNDLED_PACKAGES = ["convex", "ethers", "htmlparser2", "ipaddr.js"];

const SOURCE_EXTENSIONS = [".ts", ".tsx", ".js", ".jsx", ".mjs", ".cjs"];

/** The files Convex's bundler takes as modules: not in `_generated`, no dotfile, one dot, no space. */
export function isConvexModule(relative: string): boolean {
  const base = path.basename(relative);
  return (
    SOURCE_EXTENSIONS.includes(path.extname(relative)) &&
    !relative.startsWith(`_generated${path.sep}`) &&
    !relative.split(path.sep).includes("node_modules") &&
    !base.startsWith(".") &&
    !base.startsWith("#") &&
    (base.match(/\./g) ?? []).length === 1 &&
    !relative.includes(" ")
  );
}

function walk(folder: string, relative = ""): string[] {
  return fs.readdirSync(path.join(folder, relative), { withFileTypes: true }).flatMap((entry) => {
    const child = relative ? path.join(relative, entry.name) : entry.name;
    return entry.isDirectory() ? walk(folder, child) : entry.isFile() ? [child] : [];
  });
}

/** The modules a deployment of the folder holds, relative to it. */
export const convexModules = (convexDir: string) => walk(path.resolve(convexDir)).filter(isConvexModule).sort();

/** Every module specifier a file names: static, type-only, side-effect and dynamic imports, re-exports, require. */
const withoutComments = (source: string) => source.replace(/\/\*[\s\S]*?\*\//g, "").replace(/(^|\s)\/\/.*$/gm, "$1");

/** Node's own globals, which Convex's runtime lacks (it has the web's: fetch, crypto, TextEncoder, URL). */
const NODE_GLOBALS = /\b(Buffer|__dirname|__filename|setImmediate)\b/g;

export function importedSpecifiers(source: string): string[] {
  const code = withoutComments(source);
  const patterns = [
    /\b(?:import|export)\s[^;'"]*?\bfrom\s*["']([^"']+)["']/g,
    /\bimport\s*["']([^"']+)["']/g,
    /\bimport\s*\(\s*["']([^"']+)["']\s*\)/g,
    /\brequire\s*\(\s*["']([^"']+)["']\s*\)/g,
  ];
  return patterns.flatMap((pattern) => [...code.matchAll(pattern)].map((match) => match[1]!));
}

const usesNode = (source: string) => /^\s*("|')use node("|');?\s*$/m.test(source.split("\n").find((line) => line.trim() !== "") ?? "");

const isBuiltin = (specifier: string) => specifier.startsWith("node:") || builtinModules.includes(specifier.split("/")[0]!);

const packageName = (specifier: string) => specifier.split("/").slice(0, specifier.startsWith("@") ? 2 : 1).join("/");

/** The file a relative specifier names, as esbuild finds it (a `.js` name may stand for the `.ts` source). */
function resolveRelative(fromFile: string, specifier: string): string | undefined {
  const wanted = path.resolve(path.dirname(fromFile), specifier);
  const stem = wanted.replace(/\.(js|jsx|mjs|cjs)$/, "");
  const candidates = [
    wanted,
    ...SOURCE_EXTENSIONS.map((extension) => stem + extension),
    ...SOURCE_EXTENSIONS.map((extension) => wanted + extension),
    `${stem}.d.ts`,
    ...SOURCE_EXTENSIONS.map((extension) => path.join(wanted, `index${extension}`)),
  ];
  return candidates.find((candidate) => fs.existsSync(candidate) && fs.statSync(candidate).isFile());
}

/**
 * Follows each module's imports through the folder and answers every import a deployment could not
 * bundle, as "<file>: <specifier> (<why>)".
 */
export function undeployableImports(convexDir: string): string[] {
  const root = path.resolve(convexDir);
  const problems = new Set<string>();
  for (const entry of convexModules(root)) {
    const entryFile = path.join(root, entry);
    const nodeAllowed = usesNode(fs.readFileSync(entryFile, "utf8"));
    const seen = new Set<string>();
    const visit = (file: string) => {
      if (seen.has(file)) return;
      seen.add(file);
      const name = path.relative(root, file);
      const source = fs.readFileSync(file, "utf8");
      if (!nodeAllowed) {
        for (const [global] of withoutComments(source).matchAll(NODE_GLOBALS)) {
          problems.add(`${name}: ${global} (a node global, reached from ${entry}, which has no "use node")`);
        }
      }
      for (const specifier of importedSpecifiers(source)) {
        if (specifier.startsWith(".")) {
          const target = resolveRelative(file, specifier);
          if (path.relative(root, path.resolve(path.dirname(file), specifier)).startsWith("..")) {
            problems.add(`${name}: ${specifier} (outside the functions folder)`);
          } else if (!target) problems.add(`${name}: ${specifier} (no such file)`);
          else visit(target);
        } else if (isBuiltin(specifier)) {
          if (!nodeAllowed) problems.add(`${name}: ${specifier} (a node module, reached from ${entry}, which has no "use node")`);
        } else if (!BUNDLED_PACKAGES.includes(packageName(specifier))) {
          problems.add(`${name}: ${specifier} (a package the deployment does not bundle)`);
        }
      }
    };
    visit(entryFile);
  }
  return [...problems].sort();
}
