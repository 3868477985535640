// The build form's values, what is still missing in them, and the build they add.
import type { BuildPlatform, NewBuild } from "../model/types";

export interface BuildDraft {
  distribution: "hosted" | "external";
  version: string;
  launchPath: string;
  downloadUrl: string;
  downloadSize: string;
  installSize: string;
  sha256: string;
  releaseNotes: string;
  /** The uploaded file, once the upload finished. */
  uploaded?: { storageKey: string; fileName: string };
}

export const emptyBuildDraft = (): BuildDraft => ({
  distribution: "hosted",
  version: "",
  launchPath: "",
  downloadUrl: "",
  downloadSize: "",
  installSize: "",
  sha256: "",
  releaseNotes: "",
});

const digitsOf = (typed: string) => typed.replace(/\D/g, "");

/** The names of the missing items, in the form's order. */
export function missingBuildItems(draft: BuildDraft, platform: BuildPlatform): string[] {
  const missing: string[] = [];
  if (!draft.version.trim()) missing.push("version");
  if (platform !== "android" && !draft.launchPath.trim()) missing.push("launch path");
  if (!draft.sha256.trim()) missing.push("SHA-256");
  if (!digitsOf(draft.downloadSize)) missing.push("download size");
  if (draft.distribution === "hosted" && !draft.uploaded) missing.push("uploaded file");
  if (draft.distribution === "external" && !draft.downloadUrl.trim()) missing.push("download URL");
  return missing;
}

/** The build to add, for a draft with nothing missing. */
export function buildFromDraft(draft: BuildDraft, platform: BuildPlatform): NewBuild {
  const fileSize = Number(digitsOf(draft.downloadSize));
  const installDigits = digitsOf(draft.installSize);
  const launchPath =
    platform === "android"
      ? draft.launchPath.trim() || draft.uploaded?.fileName || "app.apk"
      : draft.launchPath.trim();
  const notes = draft.releaseNotes.trim();
  return {
    platform,
    version: draft.version.trim(),
    distribution:
      draft.distribution === "hosted" && draft.uploaded
        ? { kind: "hosted", storageKey: draft.uploaded.storageKey }
        : { kind: "external", downloadUrl: draft.downloadUrl.trim() },
    fileSize,
    installSize: installDigits ? Number(installDigits) : fileSize,
    sha256: draft.sha256.trim().toLowerCase(),
    launchPath,
    ...(notes && { releaseNotes: notes }),
  };
}
