// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { GameBuild } from "../gameAction/gameTypes";
import { downloadRequestFor } from "./downloadRequest";

const build: GameBuild = {
  version: "1.2.0",
  fileSize: 4096,
  installSize: 10_000,
  sha256: "ab".repeat(32),
  launchPath: "bin/game",
  distribution: { kind: "external", downloadUrl: "http://127.0.0.1:3211/storage/o/game.zip" },
};

describe("downloadRequestFor", () => {
  it.each([
    { fileSize: 4096, installSize: 10_000, installRoot: "/games", expected: { installRoot: "/games", declaredSize: 4096, installedSize: 10_000 } },
    { fileSize: 0, installSize: 0, installRoot: null, expected: {} },
  ])("passes the sizes ($fileSize, $installSize) and install root only when known", ({ fileSize, installSize, installRoot, expected }) => {
    expect(downloadRequestFor({ ...build, fileSize, installSize }, "starfall-drift", installRoot)).toEqual({
      url: "http://127.0.0.1:3211/storage/o/game.zip",
      version: "1.2.0",
      sha256: build.sha256,
      launchPath: "bin/game",
      folderName: "starfall-drift",
      ...expected,
    });
  });
});
