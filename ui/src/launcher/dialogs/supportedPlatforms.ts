import type { GamePlatforms } from "../gameAction/gameTypes";

export interface SupportedPlatform {
  name: string;
  /** A store page to open, for the mobile platforms. */
  url?: string;
}

/** The platforms a game runs on, in display order. */
export function supportedPlatforms(platforms: GamePlatforms): SupportedPlatform[] {
  const list: SupportedPlatform[] = [];
  if (platforms.windows === true) list.push({ name: "Windows" });
  if (platforms.macos === true) list.push({ name: "macOS" });
  if (platforms.linux === true) list.push({ name: "Linux" });
  if (platforms.android === true) list.push({ name: "Android", url: platforms.androidUrl || undefined });
  if (platforms.ios === true) list.push({ name: "iOS", url: platforms.iosUrl || undefined });
  return list;
}
