import { describe, expect, it } from "vitest";
import { shortPlatformNames } from "./shortPlatformNames";

const none = { windows: false, macos: false, android: false, ios: false };

describe("short platform badges", () => {
  it.each([
    [{ ...none, windows: true, macos: true, android: true, ios: true }, ["Win", "Mac", "Android", "iOS"]],
    // Linux follows the four store platforms.
    [{ ...none, linux: true, windows: true }, ["Win", "Linux"]],
    // Mobile platforms count with a store address alone.
    [{ ...none, androidUrl: "https://play.example/app", iosUrl: "https://apps.example/app" }, ["Android", "iOS"]],
    [none, []],
    [null, []],
  ])("%o → %o", (platforms, names) => {
    expect(shortPlatformNames(platforms)).toEqual(names);
  });
});
