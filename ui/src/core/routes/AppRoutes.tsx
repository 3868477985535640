import { Route, Routes } from "react-router";
import { AccountLayout } from "../account/AccountLayout";
import { ProfilePage } from "../account/ProfilePage";
import { CommunityHeadingScreen } from "../pages/CommunityHeadingScreen";
import { ContactPage } from "../pages/ContactPage";
import { DashboardLayout } from "../pages/DashboardLayout";
import { DeveloperLayout } from "../pages/DeveloperLayout";
import { GamesPage } from "../pages/GamesPage";
import { AchievementsTab } from "../../launcher/gamePage/AchievementsTab";
import { CommunityTab } from "../../launcher/gamePage/CommunityTab";
import { FaqsTab } from "../../launcher/gamePage/FaqsTab";
import { GamePageLayout } from "../../launcher/gamePage/GamePageLayout";
import { OverviewTab } from "../../launcher/gamePage/OverviewTab";
import { LibraryScreen } from "../../launcher/library/LibraryScreen";
import { ConnectWalletPage } from "../../launcher/wallet/ConnectWalletPage";
import { ExtensionPage } from "../../launcher/wallet/ExtensionPage";
import { WalletPage } from "../../launcher/wallet/WalletPage";
import { BrowseScreen } from "../../store/browse/BrowseScreen";
import { ExchangePage } from "../../store/exchange/ExchangePage";
import { StoreHomeScreen } from "../../store/front/StoreHomeScreen";
import { PointsPage } from "../../store/points/PointsPage";
import { PurchaseHistoryScreen } from "../../store/purchases/PurchaseHistoryScreen";
import { WishlistScreen } from "../../store/wishlist/WishlistScreen";
import { RequireRole, RequireSignedIn } from "./guards";
import * as Later from "./laterScreens";
import { EmptyScreen } from "./PendingScreen";
import { PATHS } from "./paths";

/** The route table, in declaration order. Unknown paths match nothing and leave the main area empty. */
export function AppRoutes() {
  return (
    <Routes>
      <Route path={PATHS.HOME} element={<StoreHomeScreen />} />
      <Route path={PATHS.BROWSE} element={<BrowseScreen />} />
      <Route path={PATHS.GAMES} element={<GamesPage />} />
      <Route path={PATHS.GAME_DETAIL} element={<GamePageLayout />}>
        <Route index element={<OverviewTab />} />
        <Route path="community" element={<CommunityTab />} />
        <Route path="faqs" element={<FaqsTab />} />
        <Route path="achievements" element={<AchievementsTab />} />
      </Route>
      <Route path={PATHS.MARKETPLACE}>
        <Route index element={<Later.MarketplaceHomeScreen />} />
        <Route path="market">
          <Route index element={<Later.MarketListingScreen />} />
          <Route path=":tokenId" element={<Later.MarketItemScreen />} />
        </Route>
        <Route path="drops">
          <Route index element={<Later.DropsHomeScreen />} />
          <Route path="projects/land" element={<Later.DropsProjectScreen />} />
          <Route path="projects/land/:collectionId" element={<Later.DropsProjectScreen />} />
          <Route path="projects/land/:collectionId/:tokenId" element={<Later.DropsProjectScreen />} />
          <Route path="projects/:projectId" element={<Later.DropsProjectScreen />} />
          <Route path="projects/:projectId/:collectionId" element={<Later.DropsProjectScreen />} />
          <Route path="projects/:projectId/:collectionId/:tokenId" element={<Later.DropsProjectScreen />} />
        </Route>
      </Route>
      <Route path={PATHS.COMMUNITY}>
        <Route index element={<Later.CommunityHomeScreen />} />
        <Route path="screenshots" element={<CommunityHeadingScreen title="Screenshots" />} />
        <Route path="artwork" element={<CommunityHeadingScreen title="Artwork" />} />
        <Route path="broadcast" element={<CommunityHeadingScreen title="Broadcast" />} />
        <Route path="guides" element={<CommunityHeadingScreen title="Guides" />} />
        <Route path="reviews" element={<CommunityHeadingScreen title="Reviews" />} />
      </Route>
      <Route path={PATHS.EXTENSION} element={<ExtensionPage />} />
      <Route path={PATHS.CONNECT_WALLET} element={<ConnectWalletPage />} />
      <Route path={PATHS.EXCHANGE} element={<ExchangePage />} />
      <Route path={PATHS.CONTACT} element={<ContactPage />} />
      <Route
        path={PATHS.ACCOUNT}
        element={
          <RequireSignedIn>
            <AccountLayout />
          </RequireSignedIn>
        }
      >
        <Route index element={<ProfilePage />} />
        <Route path="profile" element={<ProfilePage />} />
        <Route path="library" element={<LibraryScreen />} />
        <Route path="wishlist" element={<WishlistScreen />} />
        <Route path="cart" element={<EmptyScreen />} />
        <Route path="wallet">
          <Route index element={<WalletPage />} />
          <Route path="nft/:nftId" element={<Later.NftDetailScreen />} />
          <Route path="nft" element={<Later.NftListScreen />} />
          <Route path="history" element={<Later.WalletHistoryScreen />} />
          <Route path="bid" element={<EmptyScreen />} />
          <Route path="won" element={<EmptyScreen />} />
          <Route path="sale" element={<EmptyScreen />} />
        </Route>
        <Route path="points" element={<PointsPage />} />
        <Route path="transactions" element={<PurchaseHistoryScreen />} />
      </Route>
      <Route path={PATHS.DEVELOPER_REQUEST} element={<Later.DeveloperRequestScreen />} />
      <Route
        path={PATHS.DEVELOPER}
        element={
          <RequireRole roles={["developer", "admin"]} redirectTo={PATHS.DEVELOPER_REQUEST}>
            <DeveloperLayout />
          </RequireRole>
        }
      >
        <Route index element={<Later.DeveloperOverviewScreen />} />
        <Route path="games" element={<Later.DeveloperGamesScreen />} />
        <Route path="games/:gameId" element={<Later.DeveloperGameEditScreen />} />
        <Route path="add" element={<Later.DeveloperAddGameScreen />} />
      </Route>
      <Route
        path={PATHS.DASHBOARD}
        element={
          <RequireRole roles={["admin"]}>
            <DashboardLayout />
          </RequireRole>
        }
      >
        <Route index element={<Later.DashboardOverviewScreen />} />
        <Route path="games" element={<Later.DashboardGamesScreen />} />
        <Route path="featured" element={<Later.DashboardFeaturedScreen />} />
        <Route path="promoted" element={<Later.DashboardPromotedScreen />} />
        <Route path="developers" element={<Later.DashboardDevelopersScreen />} />
        <Route path="review/:gameId" element={<Later.DashboardReviewScreen />} />
      </Route>
    </Routes>
  );
}
