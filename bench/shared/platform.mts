// Loading the platform's packages and source files from a benchmark, which lives outside it.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const platformDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../platform");
const fromPlatform = createRequire(path.join(platformDir, "package.json"));

/** A package as the platform resolves it. */
export const load = async (specifier: string) => import(pathToFileURL(fromPlatform.resolve(specifier)).href);

/** A source file of the platform, by its path inside it. */
export const loadFile = async (relative: string) => import(pathToFileURL(path.join(platformDir, relative)).href);
