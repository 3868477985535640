import { describe, expect, it } from "vitest";
import { buildFromDraft, emptyBuildDraft, missingBuildItems, type BuildDraft } from "./buildDraft";

const hash = "a".repeat(64);

describe("missingBuildItems", () => {
  it.each<[string, Partial<BuildDraft>, "windows" | "android", string[]]>([
    ["an empty hosted form", {}, "windows", ["version", "launch path", "SHA-256", "download size", "uploaded file"]],
    ["an empty Android form", {}, "android", ["version", "SHA-256", "download size", "uploaded file"]],
    ["an external link without URL", { distribution: "external", version: "1", launchPath: "g.exe", sha256: hash, downloadSize: "10" }, "windows", ["download URL"]],
    ["a size of letters only", { version: "1", launchPath: "g.exe", sha256: hash, downloadSize: "abc", uploaded: { storageKey: "k", fileName: "g.zip" } }, "windows", ["download size"]],
    ["a complete upload", { version: "1", launchPath: "g.exe", sha256: hash, downloadSize: "10", uploaded: { storageKey: "k", fileName: "g.zip" } }, "windows", []],
  ])("%s", (_, change, platform, missing) => {
    expect(missingBuildItems({ ...emptyBuildDraft(), ...change }, platform)).toEqual(missing);
  });
});

describe("buildFromDraft", () => {
  it("keeps the sizes' digits and defaults the install size to the download size", () => {
    const draft: BuildDraft = {
      ...emptyBuildDraft(),
      version: " 1.2.0 ",
      launchPath: "bin/Game.exe",
      downloadSize: "1,048,576 bytes",
      sha256: hash.toUpperCase(),
      uploaded: { storageKey: "builds/k.zip", fileName: "game.zip" },
    };
    expect(buildFromDraft(draft, "windows")).toEqual({
      platform: "windows",
      version: "1.2.0",
      distribution: { kind: "hosted", storageKey: "builds/k.zip" },
      fileSize: 1048576,
      installSize: 1048576,
      sha256: hash,
      launchPath: "bin/Game.exe",
    });
  });

  it.each([
    ["the typed launch path", "custom.apk", { storageKey: "k", fileName: "upload.apk" }, "custom.apk"],
    ["the uploaded file's name", "", { storageKey: "k", fileName: "upload.apk" }, "upload.apk"],
    ["app.apk", "", undefined, "app.apk"],
  ])("an Android build launches %s", (_, launchPath, uploaded, expected) => {
    const draft = { ...emptyBuildDraft(), launchPath, uploaded, distribution: "external" as const, downloadUrl: "https://x" };
    expect(buildFromDraft(draft, "android").launchPath).toBe(expected);
  });
});
