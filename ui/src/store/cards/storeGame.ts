// The game summary every store list answers with (browse, new releases, charts, wishlist, featured and
// promoted entries).
import type { Id } from "../../core/backend/functionReferences";
import type { GamePlatforms } from "../../launcher/gameAction/gameTypes";

export interface StoreGame {
  _id: Id;
  slug: string;
  title: string;
  /** Storage key of the 3:4 portrait image. */
  thumbnailUrl?: string | null;
  /** Storage key of the landscape banner (promoted games). */
  bannerImageUrl?: string | null;
  shortDescription?: string;
  genres: string[];
  platforms: GamePlatforms;
  /** Whole cents. */
  price: number;
  originalPrice?: number | null;
  /** Sales, downloads or wishlist adds in the chart's period. */
  count?: number;
}

export interface FeaturedEntry {
  featuredId?: Id;
  game: StoreGame;
}

export interface PromotedEntry {
  promotedId?: Id;
  game: StoreGame;
}
