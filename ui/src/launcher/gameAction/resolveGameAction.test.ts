import { describe, expect, it } from "vitest";
import type { ActionGame, GameBuild, PlayableInfo } from "./gameTypes";
import { resolveGameAction, wantsPlayableInfo, type ActionContext } from "./resolveGameAction";

const TODAY = "2025-06-30";

const build: GameBuild = {
  version: "1.0.1",
  fileSize: 2048,
  installSize: 4096,
  sha256: "ab".repeat(32),
  launchPath: "bin/game",
  distribution: { kind: "hosted", storageKey: "games/g1/linux.zip" },
};

const game = (fields: Partial<ActionGame> = {}): ActionGame => ({
  _id: "g1",
  slug: "starfall-drift",
  title: "Starfall Drift",
  price: 0,
  releaseStatus: "released",
  earlyAccess: false,
  platforms: { windows: true, macos: true, android: false, ios: false, linux: true },
  ...fields,
});

const installed = (installedVersion: string, launchCommand: string | null = "/games/starfall/bin/game"): PlayableInfo => ({
  build,
  install: { installed: true, installedVersion, launchCommand },
});

const inHost = (fields: Partial<ActionContext> = {}): ActionContext => ({
  ownershipLoading: false,
  owned: true,
  insideHost: true,
  platform: "linux",
  playableInfo: { build, install: null },
  today: TODAY,
  ...fields,
});

const notOwned = (fields: Partial<ActionContext> = {}) => inHost({ owned: false, playableInfo: undefined, ...fields });

describe("resolveGameAction", () => {
  it.each<[string, ActionGame, ActionContext, unknown]>([
    ["ownership still loading", game(), inHost({ ownershipLoading: true }), { kind: "loading" }],
    // Signed in but the backend client not yet authenticated: the owned-games answer has not arrived.
    ["signed in, not yet authenticated", game(), notOwned({ ownershipLoading: true }), { kind: "loading" }],
    ["free and not owned", game(), notOwned(), { kind: "get" }],
    ["paid and not owned", game({ price: 1999 }), notOwned(), { kind: "buy", price: 1999 }],
    ["upcoming, not owned", game({ releaseStatus: "upcoming", price: 999 }), notOwned(), { kind: "comingSoon" }],
    [
      "upcoming in early access, paid",
      game({ releaseStatus: "upcoming", earlyAccess: true, price: 999 }),
      notOwned(),
      { kind: "buy", price: 999 },
    ],
    [
      "released status wins over a future date",
      game({ releaseStatus: "released", releaseDate: "2099-01-01" }),
      notOwned(),
      { kind: "get" },
    ],
    [
      "no status, released today",
      game({ releaseStatus: undefined, releaseDate: TODAY, price: 500 }),
      notOwned(),
      { kind: "buy", price: 500 },
    ],
    ["no status, released tomorrow", game({ releaseStatus: undefined, releaseDate: "2025-07-01" }), notOwned(), { kind: "comingSoon" }],
    ["no status, no date", game({ releaseStatus: undefined }), notOwned(), { kind: "get" }],
    ["other status with a past date", game({ releaseStatus: "beta", releaseDate: "2020-01-01" }), notOwned(), { kind: "get" }],
    ["owned in a browser", game(), inHost({ insideHost: false, playableInfo: undefined }), { kind: "owned" }],
    ["owned, device platform unknown", game(), inHost({ platform: "other" }), { kind: "unsupportedPlatform" }],
    [
      "owned on a Mac, macOS flag false",
      game({ platforms: { windows: true, macos: false, android: false, ios: false } }),
      inHost({ platform: "macos", playableInfo: undefined }),
      { kind: "unsupportedPlatform" },
    ],
    [
      "owned on Linux, linux flag absent",
      game({ platforms: { windows: true, macos: true, android: false, ios: false } }),
      inHost({ playableInfo: undefined }),
      { kind: "unsupportedPlatform" },
    ],
    ["playable info not arrived", game(), inHost({ playableInfo: undefined }), { kind: "loading" }],
    ["no build for the platform", game(), inHost({ playableInfo: { build: null, install: null } }), { kind: "unsupportedPlatform" }],
    ["not installed", game(), inHost(), { kind: "install", build }],
    [
      "install record says not installed",
      game(),
      inHost({ playableInfo: { build, install: { installed: false, installedVersion: "1.0.1", launchCommand: "/x" } } }),
      { kind: "install", build },
    ],
    ["installed but no launch command", game(), inHost({ playableInfo: installed("1.0.1", null) }), { kind: "install", build }],
    ["installed but empty launch command", game(), inHost({ playableInfo: installed("1.0.1", "") }), { kind: "install", build }],
    [
      "older version installed",
      game(),
      inHost({ playableInfo: installed("1.0.0") }),
      { kind: "update", build, launchCommand: "/games/starfall/bin/game" },
    ],
    // Exact text comparison: a "newer" installed version still differs.
    [
      "newer version installed",
      game(),
      inHost({ playableInfo: installed("1.10.0") }),
      { kind: "update", build, launchCommand: "/games/starfall/bin/game" },
    ],
    ["current version installed", game(), inHost({ playableInfo: installed("1.0.1") }), { kind: "play", launchCommand: "/games/starfall/bin/game" }],
  ])("%s", (_name, subject, context, expected) => {
    expect(resolveGameAction(subject, context)).toEqual(expected);
  });
});

describe("wantsPlayableInfo", () => {
  const context = { signedIn: true, owned: true, insideHost: true, platform: "linux" as const };
  it.each([
    ["all conditions hold", context, true],
    ["signed out", { ...context, signedIn: false }, false],
    // An owned game in a browser never subscribes to playable info.
    ["in a browser", { ...context, insideHost: false }, false],
    ["not owned", { ...context, owned: false }, false],
    ["platform unsupported", { ...context, platform: "macos" as const }, false],
    ["unknown device", { ...context, platform: "other" as const }, false],
  ])("%s → %s", (_name, subjectContext, expected) => {
    const platforms = { windows: true, macos: false, android: false, ios: false, linux: true };
    expect(wantsPlayableInfo({ platforms }, subjectContext)).toBe(expected);
  });
});
