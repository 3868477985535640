import { describe, expect, it } from "vitest";
import { detectDesktopPlatform, detectMobilePlatform } from "../../core/platform/detectPlatform";
import { deviceName } from "./deviceName";

const AGENTS = {
  windows: "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36",
  mac: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15",
  iphone: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148",
  ipad: "Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148",
  ipod: "Mozilla/5.0 (iPod; U; CPU OS 4_3 like Mac OS X) AppleWebKit/533.17.9",
  android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36",
  webkitGtk: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15",
  freebsd: "Mozilla/5.0 (X11; FreeBSD amd64; rv:128.0) Gecko/20100101 Firefox/128.0",
};

describe("device detection", () => {
  it.each([
    ["windows", "windows", null, "Windows"],
    ["mac", "macos", null, "macOS"],
    // An iPhone names "Mac OS X" as well; the iPhone test comes first.
    ["iphone", "other", "ios", "iOS"],
    ["ipad", "other", "ios", "iOS"],
    // "ipod" is not among the desktop tests, so its "Mac OS X" makes it a Mac there.
    ["ipod", "macos", "ios", "iOS"],
    ["android", "other", "android", "Android"],
    ["webkitGtk", "linux", null, "Linux"],
    ["freebsd", "other", null, "this device"],
  ] as const)("%s: desktop %s, mobile %s, named %s", (agent, desktop, mobile, name) => {
    expect(detectDesktopPlatform(AGENTS[agent])).toBe(desktop);
    expect(detectMobilePlatform(AGENTS[agent])).toBe(mobile);
    expect(deviceName(AGENTS[agent])).toBe(name);
  });

  it("matches without regard to letter case", () => {
    expect(detectDesktopPlatform("SOMETHING WINDOWS")).toBe("windows");
  });
});
