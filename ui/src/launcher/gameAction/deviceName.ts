/** The device's name for the "not supported" dialog, from the user-agent text. */
export function deviceName(userAgent: string = typeof navigator === "undefined" ? "" : navigator.userAgent): string {
  const ua = userAgent.toLowerCase();
  if (ua.includes("iphone") || ua.includes("ipad") || ua.includes("ipod")) return "iOS";
  if (ua.includes("android")) return "Android";
  if (ua.includes("mac")) return "macOS";
  if (ua.includes("win")) return "Windows";
  // The desktop app runs on Linux here, where games can ship Linux builds.
  if (ua.includes("linux")) return "Linux";
  return "this device";
}
