import { platformBadges } from "../../launcher/gamePage/PlatformIcons";
import type { GamePlatforms } from "../../launcher/gameAction/gameTypes";

/** Small platform icons for store listings, in the store's platform order. */
export function PlatformBadges({ platforms }: { platforms: GamePlatforms }) {
  return (
    <span className="text-muted flex items-center gap-1.5" data-testid="platform-badges">
      {platformBadges(platforms).map(({ name, icon }) => (
        <span key={name} title={name} aria-label={name} role="img" className="[&>svg]:size-3.5">
          {icon}
        </span>
      ))}
    </span>
  );
}
