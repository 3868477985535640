import path from "node:path";
import { fileURLToPath } from "node:url";

export const browserTestsDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const repositoryRoot = path.resolve(browserTestsDir, "..", "..");
export const uiDir = path.join(repositoryRoot, "ui");
export const platformDir = path.join(repositoryRoot, "platform");
export const outputDir = path.join(browserTestsDir, "output");
