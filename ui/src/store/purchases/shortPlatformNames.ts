import { platformBadges } from "../../launcher/gamePage/PlatformIcons";
import type { GamePlatforms } from "../../launcher/gameAction/gameTypes";

const SHORT: Record<string, string> = { Windows: "Win", macOS: "Mac" };

/** The purchase history's short platform badges, in the store's platform order. */
export function shortPlatformNames(platforms: GamePlatforms | null | undefined): string[] {
  if (!platforms) return [];
  return platformBadges(platforms).map(({ name }) => SHORT[name] ?? name);
}
