// The route table. Only the shell and the home page are in the first script; every other screen is
// loaded from its own chunk when a route first shows it. Add a screen the same way:
//   const MyScreen = lazyScreen(() => import("../../area/MyScreen"), "MyScreen");
import { Route, Routes } from "react-router";
import { StoreHomeScreen } from "../../store/front/StoreHomeScreen";
import { RequireRole, RequireSignedIn } from "./guards";
import { EmptyScreen } from "./PendingScreen";
import { lazyScreen } from "./lazyScreen";
import { PATHS } from "./paths";

const AccountLayout = lazyScreen(() => import("../account/AccountLayout"), "AccountLayout");
const ProfilePage = lazyScreen(() => import("../account/ProfilePage"), "ProfilePage");
const CommunityHeadingScreen = lazyScreen(() => import("../pages/CommunityHeadingScreen"), "CommunityHeadingScreen");
const CommunityHomeScreen = lazyScreen(() => import("../../community/landing/CommunityHomeScreen"), "CommunityHomeScreen");
const ContactPage = lazyScreen(() => import("../pages/ContactPage"), "ContactPage");
const DashboardLayout = lazyScreen(() => import("../pages/DashboardLayout"), "DashboardLayout");
const AdminOverviewScreen = lazyScreen(() => import("../../admin/overview/AdminOverviewScreen"), "AdminOverviewScreen");
const CatalogueScreen = lazyScreen(() => import("../../admin/catalogue/CatalogueScreen"), "CatalogueScreen");
const FeaturedGamesScreen = lazyScreen(() => import("../../admin/curated/CuratedGamesScreen"), "FeaturedGamesScreen");
const PromotedGamesScreen = lazyScreen(() => import("../../admin/curated/CuratedGamesScreen"), "PromotedGamesScreen");
const DeveloperRequestsScreen = lazyScreen(
  () => import("../../admin/developers/DeveloperRequestsScreen"),
  "DeveloperRequestsScreen",
);
const ReviewScreen = lazyScreen(() => import("../../admin/review/ReviewScreen"), "ReviewScreen");
const DeveloperLayout = lazyScreen(() => import("../pages/DeveloperLayout"), "DeveloperLayout");
const DeveloperLandingScreen = lazyScreen(() => import("../../developer/request/DeveloperLandingScreen"), "DeveloperLandingScreen");
const DeveloperOverviewScreen = lazyScreen(() => import("../../developer/overview/DeveloperOverviewScreen"), "DeveloperOverviewScreen");
const DeveloperGamesScreen = lazyScreen(() => import("../../developer/games/DeveloperGamesScreen"), "DeveloperGamesScreen");
const DeveloperGameEditScreen = lazyScreen(() => import("../../developer/edit/DeveloperGameEditScreen"), "DeveloperGameEditScreen");
const DeveloperAddGameScreen = lazyScreen(() => import("../../developer/add/DeveloperAddGameScreen"), "DeveloperAddGameScreen");
const GamesPage = lazyScreen(() => import("../pages/GamesPage"), "GamesPage");
const AchievementsTab = lazyScreen(() => import("../../launcher/gamePage/AchievementsTab"), "AchievementsTab");
const CommunityTab = lazyScreen(() => import("../../launcher/gamePage/CommunityTab"), "CommunityTab");
const FaqsTab = lazyScreen(() => import("../../launcher/gamePage/FaqsTab"), "FaqsTab");
const GamePageLayout = lazyScreen(() => import("../../launcher/gamePage/GamePageLayout"), "GamePageLayout");
const OverviewTab = lazyScreen(() => import("../../launcher/gamePage/OverviewTab"), "OverviewTab");
const LibraryScreen = lazyScreen(() => import("../../launcher/library/LibraryScreen"), "LibraryScreen");
const ConnectWalletPage = lazyScreen(() => import("../../launcher/wallet/ConnectWalletPage"), "ConnectWalletPage");
const ExtensionPage = lazyScreen(() => import("../../launcher/wallet/ExtensionPage"), "ExtensionPage");
const WalletPage = lazyScreen(() => import("../../launcher/wallet/WalletPage"), "WalletPage");
const BrowseScreen = lazyScreen(() => import("../../store/browse/BrowseScreen"), "BrowseScreen");
const ExchangePage = lazyScreen(() => import("../../store/exchange/ExchangePage"), "ExchangePage");
const PointsPage = lazyScreen(() => import("../../store/points/PointsPage"), "PointsPage");
const PurchaseHistoryScreen = lazyScreen(() => import("../../store/purchases/PurchaseHistoryScreen"), "PurchaseHistoryScreen");
const WishlistScreen = lazyScreen(() => import("../../store/wishlist/WishlistScreen"), "WishlistScreen");
const MarketplaceHomeScreen = lazyScreen(() => import("../../marketplace/landing/MarketplaceHomeScreen"), "MarketplaceHomeScreen");
const MarketListingScreen = lazyScreen(() => import("../../marketplace/market/MarketListingScreen"), "MarketListingScreen");
const MarketItemScreen = lazyScreen(() => import("../../marketplace/market/MarketItemScreen"), "MarketItemScreen");
const DropsHomeScreen = lazyScreen(() => import("../../marketplace/drops/DropsHomeScreen"), "DropsHomeScreen");
const DropsProjectScreen = lazyScreen(() => import("../../marketplace/drops/DropsProjectScreen"), "DropsProjectScreen");
const NftListScreen = lazyScreen(() => import("../../launcher/wallet/nfts/NftListScreen"), "NftListScreen");
const NftDetailScreen = lazyScreen(() => import("../../launcher/wallet/nfts/NftDetailScreen"), "NftDetailScreen");
const WalletHistoryScreen = lazyScreen(() => import("../../launcher/wallet/nfts/WalletHistoryScreen"), "WalletHistoryScreen");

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
        <Route index element={<MarketplaceHomeScreen />} />
        <Route path="market">
          <Route index element={<MarketListingScreen />} />
          <Route path=":tokenId" element={<MarketItemScreen />} />
        </Route>
        <Route path="drops">
          <Route index element={<DropsHomeScreen />} />
          <Route path="projects/land" element={<DropsProjectScreen />} />
          <Route path="projects/land/:collectionId" element={<DropsProjectScreen />} />
          <Route path="projects/land/:collectionId/:tokenId" element={<DropsProjectScreen />} />
          <Route path="projects/:projectId" element={<DropsProjectScreen />} />
          <Route path="projects/:projectId/:collectionId" element={<DropsProjectScreen />} />
          <Route path="projects/:projectId/:collectionId/:tokenId" element={<DropsProjectScreen />} />
        </Route>
      </Route>
      <Route path={PATHS.COMMUNITY}>
        <Route index element={<CommunityHomeScreen />} />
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
          <Route path="nft/:nftId" element={<NftDetailScreen />} />
          <Route path="nft" element={<NftListScreen />} />
          <Route path="history" element={<WalletHistoryScreen />} />
          <Route path="bid" element={<EmptyScreen />} />
          <Route path="won" element={<EmptyScreen />} />
          <Route path="sale" element={<EmptyScreen />} />
        </Route>
        <Route path="points" element={<PointsPage />} />
        <Route path="transactions" element={<PurchaseHistoryScreen />} />
      </Route>
      <Route path={PATHS.DEVELOPER_REQUEST} element={<DeveloperLandingScreen />} />
      <Route
        path={PATHS.DEVELOPER}
        element={
          <RequireRole roles={["developer", "admin"]} redirectTo={PATHS.DEVELOPER_REQUEST}>
            <DeveloperLayout />
          </RequireRole>
        }
      >
        <Route index element={<DeveloperOverviewScreen />} />
        <Route path="games" element={<DeveloperGamesScreen />} />
        <Route path="games/:gameId" element={<DeveloperGameEditScreen />} />
        <Route path="add" element={<DeveloperAddGameScreen />} />
      </Route>
      <Route
        path={PATHS.DASHBOARD}
        element={
          <RequireRole roles={["admin"]}>
            <DashboardLayout />
          </RequireRole>
        }
      >
        <Route index element={<AdminOverviewScreen />} />
        <Route path="games" element={<CatalogueScreen />} />
        <Route path="featured" element={<FeaturedGamesScreen />} />
        <Route path="promoted" element={<PromotedGamesScreen />} />
        <Route path="developers" element={<DeveloperRequestsScreen />} />
        <Route path="review/:gameId" element={<ReviewScreen />} />
      </Route>
    </Routes>
  );
}
