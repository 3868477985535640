import { Apple, Laptop, Monitor, Smartphone, Terminal } from "lucide-react";
import type { ReactNode } from "react";
import type { GamePlatforms } from "../gameAction/gameTypes";

/**
 * The platforms a game runs on as icons, Windows, macOS, Android, iOS, then Linux; mobile ones count with a
 * flag or a store address.
 */
export function platformBadges(platforms: GamePlatforms): { name: string; icon: ReactNode }[] {
  const badges = [];
  if (platforms.windows) badges.push({ name: "Windows", icon: <Monitor className="size-4" /> });
  if (platforms.macos) badges.push({ name: "macOS", icon: <Laptop className="size-4" /> });
  if (platforms.android || platforms.androidUrl) badges.push({ name: "Android", icon: <Smartphone className="size-4" /> });
  if (platforms.ios || platforms.iosUrl) badges.push({ name: "iOS", icon: <Apple className="size-4" /> });
  if (platforms.linux) badges.push({ name: "Linux", icon: <Terminal className="size-4" /> });
  return badges;
}

export function PlatformIcons({ platforms }: { platforms: GamePlatforms }) {
  const badges = platformBadges(platforms);
  if (badges.length === 0) return <span>No platforms</span>;
  return (
    <span className="flex flex-wrap justify-end gap-1.5">
      {badges.map(({ name, icon }) => (
        <span key={name} title={name} aria-label={name} role="img" className="rounded-md bg-zinc-100 p-1 dark:bg-white/10">
          {icon}
        </span>
      ))}
    </span>
  );
}
