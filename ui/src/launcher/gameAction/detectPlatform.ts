// What kind of device the page runs on, from the browser's user-agent text.

/** Desktop platforms a game can ship builds for; "linux" is where this program runs here. */
export type DesktopPlatform = "windows" | "macos" | "linux" | "other";
export type MobilePlatform = "android" | "ios";

function currentUserAgent(): string {
  return typeof navigator === "undefined" ? "" : navigator.userAgent;
}

export function detectDesktopPlatform(userAgent: string = currentUserAgent()): DesktopPlatform {
  const ua = userAgent.toLowerCase();
  if (ua.includes("win")) return "windows";
  if (ua.includes("iphone") || ua.includes("ipad")) return "other";
  if (ua.includes("mac")) return "macos";
  // Android user agents name Linux too; a phone is no desktop.
  if (ua.includes("linux") && !ua.includes("android")) return "linux";
  return "other";
}

export function detectMobilePlatform(userAgent: string = currentUserAgent()): MobilePlatform | null {
  const ua = userAgent.toLowerCase();
  if (ua.includes("android")) return "android";
  if (ua.includes("iphone") || ua.includes("ipad") || ua.includes("ipod")) return "ios";
  return null;
}

/** The device's name for the "not supported" dialog. */
export function deviceName(userAgent: string = currentUserAgent()): string {
  const ua = userAgent.toLowerCase();
  if (ua.includes("iphone") || ua.includes("ipad") || ua.includes("ipod")) return "iOS";
  if (ua.includes("android")) return "Android";
  if (ua.includes("mac")) return "macOS";
  if (ua.includes("win")) return "Windows";
  if (ua.includes("linux")) return "Linux";
  return "this device";
}
