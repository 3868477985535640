// Every path of the application, and builders for the ones with parameters.

export const PATHS = {
  HOME: "/",
  BROWSE: "/browse",
  GAMES: "/games",
  GAME_DETAIL: "/games/:gameId",
  GAME_COMMUNITY: "/games/:gameId/community",
  GAME_FAQS: "/games/:gameId/faqs",
  GAME_ACHIEVEMENTS: "/games/:gameId/achievements",
  MARKETPLACE: "/marketplace",
  COMMUNITY: "/community",
  ACCOUNT: "/account",
  ACCOUNT_TRANSACTIONS: "/account/transactions",
  ACCOUNT_LIBRARY: "/account/library",
  ACCOUNT_WISHLIST: "/account/wishlist",
  ACCOUNT_WEB3: "/account/wallet/nft",
  ACCOUNT_WEB3_WALLET: "/account/wallet",
  ACCOUNT_WEB3_NFT: "/account/wallet/nft/:nftId",
  ACCOUNT_WEB3_HISTORY: "/account/wallet/history",
  ACCOUNT_POINTS: "/account/points",
  ACCOUNT_CART: "/account/cart",
  EXTENSION: "/extension",
  CONNECT_WALLET: "/connect-wallet",
  EXCHANGE: "/exchange",
  CONTACT: "/contact",
  DEVELOPER: "/developer",
  DEVELOPER_REQUEST: "/developer/request",
  DEVELOPER_GAMES: "/developer/games",
  DEVELOPER_ADD: "/developer/add",
  DEVELOPER_GAME_EDIT: "/developer/games/:gameId",
  DASHBOARD: "/dashboard",
  DASHBOARD_GAMES: "/dashboard/games",
  DASHBOARD_GAME_REVIEW: "/dashboard/review/:gameId",
  DASHBOARD_FEATURED: "/dashboard/featured",
  DASHBOARD_PROMOTED: "/dashboard/promoted",
  DASHBOARD_DEVELOPERS: "/dashboard/developers",
} as const;

/** The `:gameId` segment of game paths carries the game's slug. */
export const gameDetail = (slug: string) => `/games/${slug}`;
export const gameCommunity = (slug: string) => `${gameDetail(slug)}/community`;
export const gameFaqs = (slug: string) => `${gameDetail(slug)}/faqs`;
export const gameAchievements = (slug: string) => `${gameDetail(slug)}/achievements`;
export const nftDetail = (nftId: string) => `/account/wallet/nft/${nftId}`;
export const developerGameEdit = (gameId: string) => `/developer/games/${gameId}`;
export const dashboardGameReview = (gameId: string) => `/dashboard/review/${gameId}`;
