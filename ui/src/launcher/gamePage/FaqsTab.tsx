import { ExternalLink as ExternalIcon } from "lucide-react";
import { communitySiteUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { useGamePage } from "./gameDetail";
import { SidePanel } from "./SidePanel";
import { TabColumns } from "./TabColumns";

export function FaqsTab() {
  const { game } = useGamePage();
  return (
    <TabColumns aside={<SidePanel game={game} variant="short" />}>
      <div className="surface flex flex-col items-center gap-4 px-6 py-12 text-center">
        <img src="/assets/grovehall-logo.webp" alt="Grovehall" className="h-10" />
        <p className="text-muted max-w-lg">
          Visit Grovehall to view detailed FAQs for this game. The FAQs are managed by the game developer and may
          contain important information about the game.
        </p>
        <ExternalLink
          href={`${communitySiteUrl}/club/${game.communityId ?? ""}`}
          className="inline-flex h-10 items-center gap-2 rounded-xl bg-brand-600 px-4 text-sm font-medium text-white hover:bg-brand-700"
        >
          View on GroveHall
          <ExternalIcon className="size-4" />
        </ExternalLink>
      </div>
    </TabColumns>
  );
}
