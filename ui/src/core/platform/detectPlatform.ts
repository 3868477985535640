// What device the page runs on, from the browser's user-agent text.

export type DesktopPlatform = "windows" | "macos" | "linux" | "other";
export type MobilePlatform = "android" | "ios";

const userAgent = () => (typeof navigator === "undefined" ? "" : navigator.userAgent);

/**
 * The desktop platform, tested in this order: "win", then iPhone/iPad (not a desktop), then "mac", then
 * "linux" without "android" (the desktop app runs on Linux; its games declare `platforms.linux`).
 */
export function detectDesktopPlatform(agent: string = userAgent()): DesktopPlatform {
  const text = agent.toLowerCase();
  if (text.includes("win")) return "windows";
  if (text.includes("iphone") || text.includes("ipad")) return "other";
  if (text.includes("mac")) return "macos";
  if (text.includes("linux") && !text.includes("android")) return "linux";
  return "other";
}

export function detectMobilePlatform(agent: string = userAgent()): MobilePlatform | null {
  const text = agent.toLowerCase();
  if (text.includes("android")) return "android";
  if (text.includes("iphone") || text.includes("ipad") || text.includes("ipod")) return "ios";
  return null;
}

/** Phones and tablets, which cannot run the desktop launcher. */
export function isMobileDevice(agent: string = userAgent()): boolean {
  return /android|iphone|ipad|ipod|iemobile|blackberry|opera mini/i.test(agent);
}
