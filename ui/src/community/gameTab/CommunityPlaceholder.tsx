import { ExternalLink } from "../../core/host/ExternalLink";
import { communitySiteUrl } from "../../core/config/environment";

const CHIPS = ["Discussions", "Events", "Guides", "Leaderboards"];

/** Shown for a game whose developer has not linked a club. */
export function CommunityPlaceholder({ gameTitle }: { gameTitle?: string }) {
  return (
    <div data-testid="community-placeholder" className="surface flex flex-col items-center gap-4 px-6 py-14 text-center">
      <img src="/assets/grovehall-logo.webp" alt="" className="h-12" />
      <h2 className="text-xl font-semibold">The community lives on GroveHall</h2>
      <p className="text-muted max-w-md">
        The developer hasn&apos;t linked a community here yet. An active fan community may already be waiting for you —
        discussions, events, and more.
      </p>
      <ul className="flex flex-wrap justify-center gap-2">
        {CHIPS.map((chip) => (
          <li key={chip} className="rounded-full bg-zinc-100 px-3 py-1 text-sm dark:bg-white/10">
            {chip}
          </li>
        ))}
      </ul>
      <ExternalLink href={communitySiteUrl} className="text-brand-600 dark:text-brand-400 font-medium hover:underline">
        {gameTitle ? `Find ${gameTitle} on GroveHall` : "Find the community on GroveHall"}
      </ExternalLink>
    </div>
  );
}
