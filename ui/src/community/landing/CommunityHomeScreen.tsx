import { api } from "../../core/backend/api";
import { PostFeed } from "../feed/PostFeed";
import { GAME_CLUB_CATEGORY } from "../model/clubCategories";
import { CommunityHero } from "./CommunityHero";
import { GameSearch } from "./GameSearch";
import { HotClubs } from "./HotClubs";
import { HotPosts } from "./HotPosts";
import { RecentlyVisited } from "./RecentlyVisited";

const ACTIVITY_COLUMNS = { base: 1, md: 2, lg: 3 };

/** The community landing page: find a game's club, hot clubs and posts, recent visits, the newest posts. */
export function CommunityHomeScreen() {
  return (
    <div className="mx-auto max-w-7xl space-y-10 px-4 py-8">
      <GameSearch />
      <CommunityHero />
      <HotClubs />
      <div className="grid gap-6 lg:grid-cols-[minmax(0,2fr)_minmax(0,1fr)]">
        <HotPosts />
        <RecentlyVisited />
      </div>
      <section aria-labelledby="community-activity" className="space-y-3">
        <h2 id="community-activity" className="text-xl font-semibold">
          Community Activites
        </h2>
        <PostFeed query={api.post.paginateNewClubPosts} args={{ category: GAME_CLUB_CATEGORY }} counts={ACTIVITY_COLUMNS} />
      </section>
    </div>
  );
}
