/* eslint-disable */
/**
 * Generated `api` utility.
 *
 * THIS CODE IS AUTOMATICALLY GENERATED.
 *
 * To regenerate, run `npx convex dev`.
 * @module
 */

import type {
  ApiFromModules,
  FilterApi,
  FunctionReference,
} from "convex/server";
import type * as achievements from "../achievements.js";
import type * as adminAnalytics from "../adminAnalytics.js";
import type * as authSessions from "../authSessions.js";
import type * as chat from "../chat.js";
import type * as club from "../club.js";
import type * as clubChat from "../clubChat.js";
import type * as communitySeed from "../communitySeed.js";
import type * as cp from "../cp.js";
import type * as developerAnalytics from "../developerAnalytics.js";
import type * as developers from "../developers.js";
import type * as featuredGames from "../featuredGames.js";
import type * as friends from "../friends.js";
import type * as functions from "../functions.js";
import type * as games from "../games.js";
import type * as libraryEntries from "../libraryEntries.js";
import type * as model_achievementList from "../model/achievementList.js";
import type * as model_adminCatalogue from "../model/adminCatalogue.js";
import type * as model_builds from "../model/builds.js";
import type * as model_catalogueRow from "../model/catalogueRow.js";
import type * as model_chatContent from "../model/chatContent.js";
import type * as model_clubChatRecords from "../model/clubChatRecords.js";
import type * as model_clubRecords from "../model/clubRecords.js";
import type * as model_clubRoles from "../model/clubRoles.js";
import type * as model_communityCounts from "../model/communityCounts.js";
import type * as model_communityTables from "../model/communityTables.js";
import type * as model_communityValidators from "../model/communityValidators.js";
import type * as model_contentStore from "../model/contentStore.js";
import type * as model_conversations from "../model/conversations.js";
import type * as model_crypto from "../model/crypto.js";
import type * as model_curation from "../model/curation.js";
import type * as model_gameAccess from "../model/gameAccess.js";
import type * as model_gameCompleteness from "../model/gameCompleteness.js";
import type * as model_gameFiles from "../model/gameFiles.js";
import type * as model_gameListing from "../model/gameListing.js";
import type * as model_gameRemoval from "../model/gameRemoval.js";
import type * as model_gameStats from "../model/gameStats.js";
import type * as model_games from "../model/games.js";
import type * as model_linkPreviewFetch from "../model/linkPreviewFetch.js";
import type * as model_openGraph from "../model/openGraph.js";
import type * as model_ownership from "../model/ownership.js";
import type * as model_pagination from "../model/pagination.js";
import type * as model_postAccess from "../model/postAccess.js";
import type * as model_postInput from "../model/postInput.js";
import type * as model_postMediaTypes from "../model/postMediaTypes.js";
import type * as model_postScores from "../model/postScores.js";
import type * as model_postShapes from "../model/postShapes.js";
import type * as model_preferences from "../model/preferences.js";
import type * as model_presenceState from "../model/presenceState.js";
import type * as model_profileSummary from "../model/profileSummary.js";
import type * as model_profiles from "../model/profiles.js";
import type * as model_purchaseRecords from "../model/purchaseRecords.js";
import type * as model_relationships from "../model/relationships.js";
import type * as model_searchWords from "../model/searchWords.js";
import type * as model_socialTables from "../model/socialTables.js";
import type * as model_socialValidators from "../model/socialValidators.js";
import type * as model_sortKeys from "../model/sortKeys.js";
import type * as model_storeBrowse from "../model/storeBrowse.js";
import type * as model_storeListings from "../model/storeListings.js";
import type * as model_storeLists from "../model/storeLists.js";
import type * as model_talvoPayments from "../model/talvoPayments.js";
import type * as model_validators from "../model/validators.js";
import type * as model_wishlistRecords from "../model/wishlistRecords.js";
import type * as og from "../og.js";
import type * as passwordResets from "../passwordResets.js";
import type * as payments from "../payments.js";
import type * as post from "../post.js";
import type * as presence from "../presence.js";
import type * as promotedGames from "../promotedGames.js";
import type * as purchases from "../purchases.js";
import type * as seed from "../seed.js";
import type * as socialSeed from "../socialSeed.js";
import type * as storage from "../storage.js";
import type * as tokens from "../tokens.js";
import type * as topGames from "../topGames.js";
import type * as userPreferences from "../userPreferences.js";
import type * as users from "../users.js";
import type * as wishlists from "../wishlists.js";

/**
 * A utility for referencing Convex functions in your app's API.
 *
 * Usage:
 * ```js
 * const myFunctionReference = api.myModule.myFunction;
 * ```
 */
declare const fullApi: ApiFromModules<{
  achievements: typeof achievements;
  adminAnalytics: typeof adminAnalytics;
  authSessions: typeof authSessions;
  chat: typeof chat;
  club: typeof club;
  clubChat: typeof clubChat;
  communitySeed: typeof communitySeed;
  cp: typeof cp;
  developerAnalytics: typeof developerAnalytics;
  developers: typeof developers;
  featuredGames: typeof featuredGames;
  friends: typeof friends;
  functions: typeof functions;
  games: typeof games;
  libraryEntries: typeof libraryEntries;
  "model/achievementList": typeof model_achievementList;
  "model/adminCatalogue": typeof model_adminCatalogue;
  "model/builds": typeof model_builds;
  "model/catalogueRow": typeof model_catalogueRow;
  "model/chatContent": typeof model_chatContent;
  "model/clubChatRecords": typeof model_clubChatRecords;
  "model/clubRecords": typeof model_clubRecords;
  "model/clubRoles": typeof model_clubRoles;
  "model/communityCounts": typeof model_communityCounts;
  "model/communityTables": typeof model_communityTables;
  "model/communityValidators": typeof model_communityValidators;
  "model/contentStore": typeof model_contentStore;
  "model/conversations": typeof model_conversations;
  "model/crypto": typeof model_crypto;
  "model/curation": typeof model_curation;
  "model/gameAccess": typeof model_gameAccess;
  "model/gameCompleteness": typeof model_gameCompleteness;
  "model/gameFiles": typeof model_gameFiles;
  "model/gameListing": typeof model_gameListing;
  "model/gameRemoval": typeof model_gameRemoval;
  "model/gameStats": typeof model_gameStats;
  "model/games": typeof model_games;
  "model/linkPreviewFetch": typeof model_linkPreviewFetch;
  "model/openGraph": typeof model_openGraph;
  "model/ownership": typeof model_ownership;
  "model/pagination": typeof model_pagination;
  "model/postAccess": typeof model_postAccess;
  "model/postInput": typeof model_postInput;
  "model/postMediaTypes": typeof model_postMediaTypes;
  "model/postScores": typeof model_postScores;
  "model/postShapes": typeof model_postShapes;
  "model/preferences": typeof model_preferences;
  "model/presenceState": typeof model_presenceState;
  "model/profileSummary": typeof model_profileSummary;
  "model/profiles": typeof model_profiles;
  "model/purchaseRecords": typeof model_purchaseRecords;
  "model/relationships": typeof model_relationships;
  "model/searchWords": typeof model_searchWords;
  "model/socialTables": typeof model_socialTables;
  "model/socialValidators": typeof model_socialValidators;
  "model/sortKeys": typeof model_sortKeys;
  "model/storeBrowse": typeof model_storeBrowse;
  "model/storeListings": typeof model_storeListings;
  "model/storeLists": typeof model_storeLists;
  "model/talvoPayments": typeof model_talvoPayments;
  "model/validators": typeof model_validators;
  "model/wishlistRecords": typeof model_wishlistRecords;
  og: typeof og;
  passwordResets: typeof passwordResets;
  payments: typeof payments;
  post: typeof post;
  presence: typeof presence;
  promotedGames: typeof promotedGames;
  purchases: typeof purchases;
  seed: typeof seed;
  socialSeed: typeof socialSeed;
  storage: typeof storage;
  tokens: typeof tokens;
  topGames: typeof topGames;
  userPreferences: typeof userPreferences;
  users: typeof users;
  wishlists: typeof wishlists;
}>;
export declare const api: FilterApi<
  typeof fullApi,
  FunctionReference<any, "public">
>;
export declare const internal: FilterApi<
  typeof fullApi,
  FunctionReference<any, "internal">
>;
