import { describe, expect, it } from "vitest";
import { detectDesktopPlatform, detectMobilePlatform, isMobileDevice } from "./detectPlatform";

const AGENTS = {
  windows: "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/126.0 Safari/537.36",
  mac: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.0 Safari/605.1.15",
  linuxWebKit: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15",
  linuxChrome: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Safari/537.36",
  android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/126.0 Mobile Safari/537.36",
  iphone: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148",
  ipad: "Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148",
  other: "Mozilla/5.0 (X11; FreeBSD amd64) Gecko/20100101 Firefox/128.0",
};

describe("platform detection", () => {
  it.each([
    { agent: AGENTS.windows, desktop: "windows", mobile: null, isMobile: false },
    { agent: AGENTS.mac, desktop: "macos", mobile: null, isMobile: false },
    { agent: AGENTS.linuxWebKit, desktop: "linux", mobile: null, isMobile: false },
    { agent: AGENTS.linuxChrome, desktop: "linux", mobile: null, isMobile: false },
    { agent: AGENTS.android, desktop: "other", mobile: "android", isMobile: true },
    { agent: AGENTS.iphone, desktop: "other", mobile: "ios", isMobile: true },
    { agent: AGENTS.ipad, desktop: "other", mobile: "ios", isMobile: true },
    { agent: AGENTS.other, desktop: "other", mobile: null, isMobile: false },
  ])("$desktop / $mobile for $agent", ({ agent, desktop, mobile, isMobile }) => {
    expect(detectDesktopPlatform(agent)).toBe(desktop);
    expect(detectMobilePlatform(agent)).toBe(mobile);
    expect(isMobileDevice(agent)).toBe(isMobile);
  });
});
