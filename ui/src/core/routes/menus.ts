import { marketplaceSiteUrl, tournamentSiteUrl } from "../config/endpoints";
import { communitySiteUrl } from "../config/environment";
import { PATHS } from "./paths";

export interface MenuEntry {
  label: string;
  path: string;
  /** Opens in a new tab with no opener and no referrer. */
  external?: boolean;
  icon?: "community" | "tournament";
}

export const MAIN_MENU: readonly MenuEntry[] = [
  { label: "Games", path: PATHS.HOME },
  { label: "Marketplace", path: PATHS.MARKETPLACE },
  { label: "Community", path: PATHS.COMMUNITY, icon: "community" },
  { label: "Tournament", path: tournamentSiteUrl, external: true, icon: "tournament" },
];

export const ACCOUNT_MENU: readonly MenuEntry[] = [
  { label: "Profile", path: PATHS.ACCOUNT },
  { label: "Talvo Point", path: PATHS.ACCOUNT_POINTS },
  { label: "Library", path: PATHS.ACCOUNT_LIBRARY },
  { label: "Wishlist", path: PATHS.ACCOUNT_WISHLIST },
  { label: "Cart", path: PATHS.ACCOUNT_CART },
];

export const HELPER_MENU: readonly MenuEntry[] = [
  { label: "Install Wallet Extension", path: PATHS.EXTENSION },
  { label: "Connect Wallet", path: PATHS.CONNECT_WALLET },
  { label: "Exchange", path: PATHS.EXCHANGE },
];

export interface SectionGroup {
  label: string;
  path: string;
  /** Matched only on the exact path (not its children). */
  exact?: boolean;
  children?: readonly { label: string; path: string }[];
}

export const ACCOUNT_SECTION_NAV: readonly SectionGroup[] = [
  {
    label: "Account",
    path: PATHS.ACCOUNT,
    exact: true,
    children: [
      { label: "Profile", path: PATHS.ACCOUNT },
      { label: "Points", path: PATHS.ACCOUNT_POINTS },
      { label: "Purchased", path: PATHS.ACCOUNT_TRANSACTIONS },
    ],
  },
  { label: "Library", path: PATHS.ACCOUNT_LIBRARY },
  { label: "Wishlist", path: PATHS.ACCOUNT_WISHLIST },
  {
    label: "Wallet",
    path: PATHS.ACCOUNT_WEB3_WALLET,
    exact: true,
    children: [
      { label: "Wallet", path: PATHS.ACCOUNT_WEB3_WALLET },
      { label: "NFTs", path: PATHS.ACCOUNT_WEB3 },
      { label: "Transactions", path: PATHS.ACCOUNT_WEB3_HISTORY },
    ],
  },
];

/** A group is highlighted on its own path or on one of its sub-entries' paths. */
export function isGroupActive(group: SectionGroup, pathname: string): boolean {
  const path = pathname.replace(/\/+$/, "") || "/";
  if (path === group.path || group.children?.some((child) => child.path === path)) return true;
  return !group.exact && path.startsWith(`${group.path}/`);
}

export const DEVELOPER_SECTION_NAV: readonly SectionGroup[] = [
  { label: "Overview", path: PATHS.DEVELOPER, exact: true },
  { label: "Games", path: PATHS.DEVELOPER_GAMES },
];

export const DASHBOARD_NAV: readonly SectionGroup[] = [
  { label: "Overview", path: PATHS.DASHBOARD, exact: true },
  { label: "Games", path: PATHS.DASHBOARD_GAMES },
  { label: "Featured", path: PATHS.DASHBOARD_FEATURED },
  { label: "Promoted", path: PATHS.DASHBOARD_PROMOTED },
  { label: "Developers", path: PATHS.DASHBOARD_DEVELOPERS },
];

export const FOOTER_COLUMNS: readonly { title: string; entries: readonly MenuEntry[] }[] = [
  {
    title: "Explore",
    entries: [
      { label: "Games", path: PATHS.GAMES },
      { label: "Browse", path: PATHS.BROWSE },
      { label: "Marketplace", path: marketplaceSiteUrl, external: true },
      { label: "Grovehall", path: communitySiteUrl, external: true },
    ],
  },
  {
    title: "Account",
    entries: [
      { label: "Profile", path: PATHS.ACCOUNT },
      { label: "Library", path: PATHS.ACCOUNT_LIBRARY },
      { label: "Wishlist", path: PATHS.ACCOUNT_WISHLIST },
      { label: "Points", path: PATHS.ACCOUNT_POINTS },
      { label: "My Wallet", path: PATHS.ACCOUNT_WEB3_WALLET },
    ],
  },
  {
    title: "Wallet",
    entries: [
      { label: "Wallet Extension", path: PATHS.EXTENSION },
      { label: "Connect Wallet", path: PATHS.CONNECT_WALLET },
      { label: "Exchange", path: PATHS.EXCHANGE },
    ],
  },
  {
    title: "Discover",
    entries: [
      { label: "Sale & Specials", path: `${PATHS.BROWSE}?tag=sale` },
      { label: "Free Games", path: `${PATHS.BROWSE}?tag=free` },
      { label: "Mobile Apps", path: `${PATHS.BROWSE}?platform=mobile` },
      { label: "Upcoming", path: `${PATHS.BROWSE}?tag=upcoming` },
    ],
  },
];
