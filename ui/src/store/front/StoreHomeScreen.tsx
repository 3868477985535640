import { api } from "../../core/backend/api";
import { ChartsRow } from "./ChartsRow";
import { FeaturedRow } from "./FeaturedRow";
import { GenreRow } from "./GenreRow";
import { HeroSlideshow } from "./HeroSlideshow";
import { LazySection } from "./LazySection";
import { PagedGameRow } from "./PagedGameRow";
import { PromotedRow } from "./PromotedRow";
import { ShortcutTiles } from "./ShortcutTiles";

const ROW_MIN_HEIGHT = 320;
const FREE_TO_PLAY = { freeOnly: true, releasedOnly: true, platforms: ["windows", "macos"], sort: "new" };
const UPCOMING = { sort: "upcoming" };

/** "/": the store front. Rows below the first three are created only when they come near the view. */
export function StoreHomeScreen() {
  return (
    <div className="mx-auto max-w-7xl space-y-12 px-4 py-8">
      <HeroSlideshow />
      <PagedGameRow title="New Releases" query={api.games.listApproved} args={{}} pageSize={20} />
      <FeaturedRow />
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <GenreRow />
      </LazySection>
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <PagedGameRow title="Free to Play Games" query={api.games.browse} args={FREE_TO_PLAY} pageSize={20} />
      </LazySection>
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <ChartsRow />
      </LazySection>
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <PromotedRow />
      </LazySection>
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <PagedGameRow
          title="Upcoming Games"
          query={api.games.browse}
          args={UPCOMING}
          pageSize={10}
          emptyText="No upcoming games."
        />
      </LazySection>
      <LazySection minHeight={ROW_MIN_HEIGHT}>
        <PagedGameRow title="Top Mobile Games" query={api.topGames.topMobile} args={{}} pageSize={20} ranked />
      </LazySection>
      <LazySection minHeight={120}>
        <ShortcutTiles />
      </LazySection>
    </div>
  );
}
