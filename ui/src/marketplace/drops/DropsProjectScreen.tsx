// "/marketplace/drops/projects/…": the land drop and the closed projects, by address.
import { useLocation, useParams } from "react-router";
import { MarketplaceNav } from "../shared/MarketplaceNav";
import { FixedCollectionScreen, FixedProjectScreen, FixedTokenScreen } from "./FixedProjectScreens";
import { LandCollectionScreen, LandNftScreen, LandProjectScreen } from "./LandScreens";

export function DropsProjectScreen() {
  const { pathname } = useLocation();
  const { collectionId, tokenId } = useParams();
  const land = pathname.startsWith("/marketplace/drops/projects/land");
  const depth = tokenId !== undefined ? 2 : collectionId !== undefined ? 1 : 0;
  const screens = land
    ? [LandProjectScreen, LandCollectionScreen, LandNftScreen]
    : [FixedProjectScreen, FixedCollectionScreen, FixedTokenScreen];
  const Screen = screens[depth];
  return (
    <div className="mx-auto max-w-6xl space-y-6 px-4 py-8">
      <MarketplaceNav />
      <Screen />
    </div>
  );
}
