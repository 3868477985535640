import type { GamePlatforms } from "../../launcher/gameAction/gameTypes";

/** One entry of `purchases.listMyPurchases`; a game that is gone has no slug. */
export interface PurchaseRecord {
  orderId: string;
  purchasedAt: number;
  slug: string | null;
  gameName: string;
  thumbnailUrl: string | null;
  /** Whole cents. */
  pricePaid: number;
  platforms: GamePlatforms | null;
}
