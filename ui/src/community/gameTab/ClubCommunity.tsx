import { Link, useSearchParams } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { communityClubUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { cn } from "../../core/ui/cn";
import { PostFeed } from "../feed/PostFeed";
import { useSignedIn } from "../feed/useSignedIn";
import { ClubActionButton } from "./ClubActionButton";
import { CLUB_FEED_TABS, clubFeedTab } from "./clubFeedTab";
import { MyCommentsFeed } from "./MyCommentsFeed";

const GAME_FEED_COLUMNS = { base: 1, md: 2 };

/** A game's club: the feed tabs, where the club lives, and what the visitor can do. */
export function ClubCommunity({ clubId }: { clubId: string }) {
  const [searchParams] = useSearchParams();
  const tab = clubFeedTab(searchParams.get("tab"));
  return (
    <section className="space-y-4">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <nav aria-label="Community feeds" className="flex gap-1">
          {CLUB_FEED_TABS.map((entry) => (
            <Link
              key={entry.tab}
              to={{ search: entry.param ? `?tab=${entry.param}` : "?tab=" }}
              aria-current={entry.tab === tab ? "page" : undefined}
              className={cn(
                "rounded-full px-3 py-1.5 text-sm font-medium",
                entry.tab === tab ? "bg-brand-600 text-white" : "text-muted hover:bg-zinc-100 dark:hover:bg-white/10",
              )}
            >
              {entry.label}
            </Link>
          ))}
        </nav>
        <div className="flex items-center gap-3">
          <ExternalLink href={communityClubUrl(clubId)} className="text-muted inline-flex items-center gap-1.5 text-xs hover:underline">
            Powered by
            <img src="/assets/grovehall-logo.webp" alt="GroveHall" className="h-4" />
          </ExternalLink>
          <ClubActionButton clubId={clubId} />
        </div>
      </div>
      <ClubFeed clubId={clubId} tab={tab} />
    </section>
  );
}

function ClubFeed({ clubId, tab }: { clubId: string; tab: ReturnType<typeof clubFeedTab> }) {
  const { signedIn } = useSignedIn();
  const myArgs = useSignedInArgs({ clubId });
  if ((tab === "my" || tab === "my-comments") && !signedIn) {
    return <p className="text-muted py-8 text-center">Sign in to see your activity.</p>;
  }
  switch (tab) {
    case "hot":
      return <PostFeed key="hot" query={api.post.getClubHotPosts} args={{ clubId }} counts={GAME_FEED_COLUMNS} />;
    case "my":
      return <PostFeed key="my" query={api.post.getMyClubPosts} args={myArgs} counts={GAME_FEED_COLUMNS} />;
    case "my-comments":
      return <MyCommentsFeed clubId={clubId} />;
    default:
      return <PostFeed key="new" query={api.post.getClubNewPosts} args={{ clubId }} counts={GAME_FEED_COLUMNS} />;
  }
}
