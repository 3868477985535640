// The programs in a build archive that could be the game's launch path, likeliest first.
import type { ZipEntry } from "./zipDirectory";

const HELPER_PROGRAM = /unins|setup|vc_?redist|vcredist|crashpad|crashhandler|dxsetup|redist|dotnet|helper/i;

export function launchCandidates(entries: ZipEntry[], platform: "windows" | "macos"): string[] {
  const found = new Set<string>();
  for (const { name, isDirectory } of entries) {
    if (platform === "windows") {
      if (!isDirectory && name.toLowerCase().endsWith(".exe")) found.add(name);
      continue;
    }
    const bundleEnd = name.toLowerCase().indexOf(".app/");
    if (bundleEnd >= 0) found.add(name.slice(0, bundleEnd + 4));
  }
  const depth = (name: string) => name.split("/").length;
  return [...found].sort(
    (a, b) =>
      Number(HELPER_PROGRAM.test(a)) - Number(HELPER_PROGRAM.test(b)) ||
      depth(a) - depth(b) ||
      a.localeCompare(b, "en"),
  );
}
