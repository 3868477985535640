// The catalogue of every backend function the UI calls, by module and name. Screens pass "skip" instead
// of arguments while what a query needs (a signed-in user, an id) is missing.
import type { PaginationResult } from "convex/server";
import type {
  ChatMessage,
  ClubChatEntry,
  Conversation,
  ConversationReadMarks,
  UnreadNotification,
} from "../../chat/conversation/chatTypes";
import type { CommunicationPreferences } from "../../chat/settings/preferenceOptions";
import type { BlockedUser, Friend, IncomingRequest, UserSummary } from "../../friends/friendTypes";
import type {
  Achievement,
  DeveloperGame,
  DeveloperRequest,
  DeveloperStats,
  GameListing,
  MyGame,
  NewBuild,
  NewMedia,
} from "../../developer/model/types";
import type { SessionUserRecord } from "../session/sessionUser";
import { action, mutation, paginatedQuery, query, type Id, type NoArgs } from "./functionReferences";

type ClubRoleNumber = 0 | 1 | 2 | 3 | 4 | 5;
type ChatAttachmentArgs = { kind: "image" | "gif" | "video"; storageKey: string; publicUrl: string; mimeType: string };
type MessageArgs = {
  body: string;
  attachments?: ChatAttachmentArgs[];
  replyTo?: { messageId: Id; senderNickname: string; bodyPreview: string };
};
type GameFilters = {
  sort?: string;
  search?: string;
  freeOnly?: boolean;
  releasedOnly?: boolean;
  maxPrice?: number;
  minPrice?: number;
  onSale?: boolean;
  genres?: string[];
  platforms?: string[];
};
type AdminGameFilters = { search?: string; status?: string; genres?: string[]; platforms?: string[]; sort?: string };
type AchievementFields = { name: string; description: string; reward: string; thumbnailUrl?: string };
/** Answered by mutations that replace or remove a stored file, so the caller can delete the old one. */
type PreviousKey = { previousKey?: string | null } | null;
type GameImageField = "logoUrl" | "bannerImageUrl";
type PreferenceChanges = {
  friendRequestPolicy?: string;
  doNotDisturb?: boolean;
  allowProfileView?: string;
  allowPostViewOnProfile?: string;
  allowGameCollectionViewed?: string;
};

/** An upload slot: one HTTP PUT of the file to `uploadUrl`, with Content-Type set to the file's type. */
export interface UploadSlot {
  uploadUrl: string;
  publicUrl?: string;
  key?: string;
  storageKey?: string;
}

export interface MyProfile {
  _id: Id;
  email: string;
  identifier: string;
  role: string;
  nickname: string | null;
  bio: string | null;
  location: string | null;
  website: string | null;
  languagePreference: string | null;
  avatarUrl: string | null;
  backgroundUrl: string | null;
  nicknameChangedAt: number | null;
  walletAddress: string | null;
}

export type ProfileChanges = {
  nickname?: string;
  bio?: string;
  location?: string;
  website?: string;
  languagePreference?: string;
  avatarUrl?: string;
  backgroundUrl?: string;
  walletAddress?: string | null;
};

export interface ProfileUpdateResult {
  success: boolean;
  unlocksAt?: number | null;
}

/** A page of a cursor-paged query, where the screen keeps the cursors itself. */
export type CursorPage<Item = unknown> = PaginationResult<Item>;
type CursorArgs = { paginationOpts: { numItems: number; cursor: string | null } };

export const api = {
  achievements: {
    listBySlug: query<{ slug: string }>("achievements:listBySlug"),
    listForGame: query<{ gameId: Id }, Achievement[]>("achievements:listForGame"),
    addAchievement: mutation<{ gameId: Id } & AchievementFields>("achievements:addAchievement"),
    updateAchievement: mutation<{ achievementId: Id } & AchievementFields, PreviousKey>(
      "achievements:updateAchievement",
    ),
    removeAchievement: mutation<{ achievementId: Id }, PreviousKey>(
      "achievements:removeAchievement",
    ),
  },
  adminAnalytics: {
    getAdminStats: query("adminAnalytics:getAdminStats"),
  },
  chat: {
    listConversations: query<NoArgs, Conversation[]>("chat:listConversations"),
    getConversation: query<{ conversationId: Id }, ConversationReadMarks | null>("chat:getConversation"),
    listMessages: paginatedQuery<{ conversationId: Id }, ChatMessage>("chat:listMessages"),
    getUnreadCount: query<NoArgs, number>("chat:getUnreadCount"),
    getLatestUnreadNotification: query<NoArgs, UnreadNotification | null>("chat:getLatestUnreadNotification"),
    getOrCreateConversation: mutation<{ friendProfileId: Id }, Id>("chat:getOrCreateConversation"),
    sendMessage: mutation<{ conversationId: Id } & MessageArgs>("chat:sendMessage"),
    markAsRead: mutation<{ conversationId: Id }>("chat:markAsRead"),
    addReaction: mutation<{ messageId: Id; emoji: string }>("chat:addReaction"),
    removeReaction: mutation<{ messageId: Id; emoji: string }>("chat:removeReaction"),
    deleteMessage: mutation<{ messageId: Id }>("chat:deleteMessage"),
  },
  club: {
    getClub: query<{ clubId: Id }>("club:getClub"),
    getMyClubRole: query<{ clubId: Id }, ClubRoleNumber>("club:getMyClubRole"),
    getWritableThreads: query<{ clubId: Id }>("club:getWritableThreads"),
    listClubsByIds: query<{ clubIds: Id[] }>("club:listClubsByIds"),
    listGameClubs: query<{ category: string }>("club:listGameClubs"),
    listJoinedChatClubs: query<NoArgs, ClubChatEntry[]>("club:listJoinedChatClubs"),
    joinClub: mutation<{ clubId: Id }, "approved" | "pending">("club:joinClub"),
    createGameClub: mutation<{ gameId: Id }, Id>("club:createGameClub"),
    createClubThread: mutation<{
      clubId: Id;
      name: string;
      isPublished: boolean;
      order: number;
      readPermission: number;
      writePermission: number;
    }>("club:createClubThread"),
  },
  clubChat: {
    listMessages: paginatedQuery<{ clubId: Id }, ChatMessage>("clubChat:listMessages"),
    sendMessage: mutation<{ clubId: Id } & MessageArgs>("clubChat:sendMessage"),
    markAsRead: mutation<{ clubId: Id }>("clubChat:markAsRead"),
    addReaction: mutation<{ messageId: Id; emoji: string }>("clubChat:addReaction"),
    removeReaction: mutation<{ messageId: Id; emoji: string }>("clubChat:removeReaction"),
    deleteMessage: mutation<{ messageId: Id }>("clubChat:deleteMessage"),
  },
  cp: {
    getUserCp: action<{ sessionToken: string }>("cp:getUserCp"),
    listUserCpTransactions: action<{ sessionToken: string; page: number; limit: number }>("cp:listUserCpTransactions"),
  },
  developerAnalytics: {
    getDeveloperStats: query<NoArgs, DeveloperStats>("developerAnalytics:getDeveloperStats"),
  },
  developers: {
    getMyDeveloperRequest: query<NoArgs, DeveloperRequest | null>("developers:getMyDeveloperRequest"),
    requestDeveloper: mutation<{ organizationName: string; country: string }>("developers:requestDeveloper"),
    listDevelopers: query("developers:listDevelopers"),
    approveDeveloper: mutation<{ requestId: Id }>("developers:approveDeveloper"),
    denyDeveloper: mutation<{ requestId: Id }>("developers:denyDeveloper"),
  },
  featuredGames: {
    listFeatured: query("featuredGames:listFeatured"),
    listFeaturedAdmin: query("featuredGames:listFeaturedAdmin"),
    addFeatured: mutation<{ gameId: Id }>("featuredGames:addFeatured"),
    removeFeatured: mutation<{ gameId: Id }>("featuredGames:removeFeatured"),
  },
  friends: {
    listFriends: query<NoArgs, Friend[]>("friends:listFriends"),
    listIncomingRequests: query<NoArgs, IncomingRequest[]>("friends:listIncomingRequests"),
    listBlockedUsers: paginatedQuery<NoArgs, BlockedUser>("friends:listBlockedUsers"),
    searchUsers: query<{ searchQuery: string }, UserSummary[]>("friends:searchUsers"),
    sendRequest: mutation<{ recipientId: Id }>("friends:sendRequest"),
    acceptRequest: mutation<{ friendshipId: Id }>("friends:acceptRequest"),
    denyRequest: mutation<{ friendshipId: Id }>("friends:denyRequest"),
    denyAndBlock: mutation<{ friendshipId: Id }>("friends:denyAndBlock"),
    cancelRequest: mutation<{ friendshipId: Id }>("friends:cancelRequest"),
    removeFriend: mutation<{ friendshipId: Id }>("friends:removeFriend"),
    blockUser: mutation<{ targetProfileId: Id }>("friends:blockUser"),
    unblockUser: mutation<{ targetProfileId: Id }>("friends:unblockUser"),
  },
  games: {
    browse: paginatedQuery<GameFilters>("games:browse"),
    listApproved: paginatedQuery("games:listApproved"),
    getGameDetail: query<{ slug: string }>("games:getGameDetail"),
    getGame: query<{ gameId: Id }, DeveloperGame | null>("games:getGame"),
    getMyGamesPaginated: query<CursorArgs, CursorPage<MyGame>>("games:getMyGamesPaginated"),
    adminListGames: query<CursorArgs & AdminGameFilters, CursorPage>("games:adminListGames"),
    listPendingReview: paginatedQuery("games:listPendingReview"),
    createGame: mutation<GameListing, Id>("games:createGame"),
    updateGame: mutation<{ gameId: Id } & GameListing>("games:updateGame"),
    updateApprovedGame: mutation<{
      gameId: Id;
      price: number;
      originalPrice?: number;
      talvoPrice?: number;
      communityId?: string;
      websiteUrl?: string;
      supportUrl?: string;
    }>("games:updateApprovedGame"),
    submitForReview: mutation<{ gameId: Id }>("games:submitForReview"),
    approveGame: mutation<{ gameId: Id }>("games:approveGame"),
    rejectGame: mutation<{ gameId: Id; reason: string }>("games:rejectGame"),
    deleteGame: mutation<{ gameId: Id }>("games:deleteGame"),
    addBuild: mutation<{ gameId: Id } & NewBuild>("games:addBuild"),
    removeBuild: mutation<{ buildId: Id }>("games:removeBuild"),
    addMedia: mutation<{ gameId: Id } & NewMedia>("games:addMedia"),
    removeMedia: mutation<{ mediaId: Id }>("games:removeMedia"),
    reorderMedia: mutation<{ gameId: Id; orderedIds: Id[] }>("games:reorderMedia"),
    setGameImage: mutation<{ gameId: Id; field: GameImageField; storageKey: string }, PreviousKey>("games:setGameImage"),
    removeGameImage: mutation<{ gameId: Id; field: GameImageField }, PreviousKey>("games:removeGameImage"),
    setGameThumbnail: mutation<{ gameId: Id; storageKey: string }, PreviousKey>("games:setGameThumbnail"),
    removeGameThumbnail: mutation<{ gameId: Id }, PreviousKey>("games:removeGameThumbnail"),
  },
  libraryEntries: {
    getPlayableInfo: query<{ gameId: Id; platform: string }>("libraryEntries:getPlayableInfo"),
    recordInstalled: mutation<{ gameId: Id; version: string; installPath: string; launchCommand: string }>(
      "libraryEntries:recordInstalled",
    ),
    recordPlaySession: mutation<{ gameId: Id; startedAt: number; seconds: number }>("libraryEntries:recordPlaySession"),
    recordUninstalled: mutation<{ gameId: Id }>("libraryEntries:recordUninstalled"),
  },
  og: {
    fetchOgData: action<{ url: string }>("og:fetchOgData"),
  },
  passwordResets: {
    verifyAndGetToken: mutation<{ email: string; otp: string }, { token: string | null; error?: string }>(
      "passwordResets:verifyAndGetToken",
    ),
  },
  payments: {
    createTalvoPaymentIntent: mutation<{
      gameId: Id;
      walletAddress: string;
      tokenAddress: string;
      chainId: number;
      tokenAmountWei: string;
      usdEstimate?: number;
    }, { paymentId: Id; toAddress: string }>("payments:createTalvoPaymentIntent"),
    confirmTalvoPayment: action<{ paymentId: Id; txHash: string }, unknown>("payments:confirmTalvoPayment"),
    failTalvoPayment: mutation<{ paymentId: Id; reason: string }, unknown>("payments:failTalvoPayment"),
  },
  post: {
    getClubNewPosts: paginatedQuery<{ clubId: Id }>("post:getClubNewPosts"),
    getClubHotPosts: paginatedQuery<{ clubId: Id }>("post:getClubHotPosts"),
    getMyClubPosts: paginatedQuery<{ clubId: Id }>("post:getMyClubPosts"),
    getMyClubComments: paginatedQuery<{ clubId: Id }>("post:getMyClubComments"),
    paginateNewClubPosts: paginatedQuery<{ category: string }>("post:paginateNewClubPosts"),
    paginatePopularClubPosts: paginatedQuery<{ category: string }>("post:paginatePopularClubPosts"),
    paginateJoinedClubPosts: paginatedQuery<{ category: string }>("post:paginateJoinedClubPosts"),
    getPostDetail: query<{ postId: Id }>("post:getPostDetail"),
    getPostComments: paginatedQuery<{ postId: Id; order: string }>("post:getPostComments"),
    getCommentReplies: paginatedQuery<{ parentId: Id }>("post:getCommentReplies"),
    getMentionCandidates: query<{ postId: Id }>("post:getMentionCandidates"),
    createPost: mutation<{
      clubId: Id;
      threadId: Id;
      title?: string;
      content?: string;
      isClubNotice: boolean;
      allowComments: "open" | "closed";
      allowLikes: "open" | "closed";
      ogData?: unknown;
      media?: unknown[];
    }>("post:createPost"),
    updatePost: mutation<{
      postId: Id;
      title?: string;
      content?: string;
      ogData?: unknown;
      keepMedia: { etag: string; order: number }[];
      newMedia?: unknown[];
    }>("post:updatePost"),
    addComment: mutation<{
      postId: Id;
      content: string;
      parentId?: Id;
      mentions: { profileId: Id; nickname: string }[];
      media?: unknown[];
    }>("post:addComment"),
    togglePostLike: mutation<{ postId: Id }>("post:togglePostLike"),
    togglePostBookmark: mutation<{ postId: Id }>("post:togglePostBookmark"),
    recordPostView: mutation<{ postId: Id }>("post:recordPostView"),
    toggleCommentLike: mutation<{ commentId: Id }>("post:toggleCommentLike"),
  },
  presence: {
    heartbeat: mutation("presence:heartbeat"),
    setStatus: mutation<{ status: "online" | "away" | "offline" }>("presence:setStatus"),
  },
  promotedGames: {
    listPromoted: query("promotedGames:listPromoted"),
    listPromotedAdmin: query("promotedGames:listPromotedAdmin"),
    addPromoted: mutation<{ gameId: Id }>("promotedGames:addPromoted"),
    removePromoted: mutation<{ gameId: Id }>("promotedGames:removePromoted"),
  },
  purchases: {
    listMyOwnedIds: query<NoArgs, Id[]>("purchases:listMyOwnedIds"),
    purchaseGame: mutation<{ gameId: Id }>("purchases:purchaseGame"),
    listMyLibrary: paginatedQuery<{ sort: string; genres?: string[]; platforms?: string[] }>("purchases:listMyLibrary"),
    listMyPurchases: paginatedQuery("purchases:listMyPurchases"),
    listUserGameCollection: query<{ profileId: Id }>("purchases:listUserGameCollection"),
  },
  storage: {
    getProfileImageUploadUrl: action<
      { kind: "avatar" | "background"; fileName: string; contentType: string },
      UploadSlot & { publicUrl: string }
    >("storage:getProfileImageUploadUrl"),
    getDmAttachmentUploadUrl: action<{ fileName: string; contentType: string }, UploadSlot>(
      "storage:getDmAttachmentUploadUrl",
    ),
    getPostMediaUploadUrl: action<{ fileName: string; contentType: string }, UploadSlot>("storage:getPostMediaUploadUrl"),
    getAchievementThumbnailUploadUrl: action<{ gameId: Id; fileName: string; contentType: string }, UploadSlot>(
      "storage:getAchievementThumbnailUploadUrl",
    ),
    getBuildUploadUrl: action<
      { gameId: Id; platform: string; version: string; fileName: string; contentType: string },
      UploadSlot
    >("storage:getBuildUploadUrl"),
    getGameImageUploadUrl: action<{ gameId: Id; kind: "logo" | "banner"; fileName: string; contentType: string }, UploadSlot>(
      "storage:getGameImageUploadUrl",
    ),
    getMediaUploadUrl: action<{ gameId: Id; fileName: string; contentType: string }, UploadSlot>(
      "storage:getMediaUploadUrl",
    ),
    getThumbnailUploadUrl: action<{ gameId: Id; fileName: string; contentType: string }, UploadSlot>(
      "storage:getThumbnailUploadUrl",
    ),
    deleteObject: action<{ gameId: Id; storageKey: string }>("storage:deleteObject"),
  },
  tokens: {
    getPriceBySymbol: query<{ symbol: string }>("tokens:getPriceBySymbol"),
  },
  topGames: {
    topSelling: paginatedQuery("topGames:topSelling"),
    topFreeDownloaded: paginatedQuery("topGames:topFreeDownloaded"),
    topWishlisted: paginatedQuery("topGames:topWishlisted"),
    topMobile: paginatedQuery("topGames:topMobile"),
  },
  userPreferences: {
    getMyPreferences: query<NoArgs, Partial<CommunicationPreferences> | null>("userPreferences:getMyPreferences"),
    updatePreferences: mutation<PreferenceChanges>("userPreferences:updatePreferences"),
  },
  users: {
    getSessionUser: query<{ sessionToken: string }, SessionUserRecord | null>("users:getSessionUser"),
    getMe: query<NoArgs, MyProfile | null>("users:getMe"),
    updateProfile: mutation<ProfileChanges, ProfileUpdateResult>("users:updateProfile"),
    getAuthorInfo: query<{ userId: Id }>("users:getAuthorInfo"),
  },
  wishlists: {
    listMyWishlist: query("wishlists:listMyWishlist"),
    listMyWishlistIds: query<NoArgs, Id[]>("wishlists:listMyWishlistIds"),
    toggleWishlist: mutation<{ gameId: Id }>("wishlists:toggleWishlist"),
    removeFromWishlist: mutation<{ gameId: Id }>("wishlists:removeFromWishlist"),
  },
} as const;
