import type { Relationship } from "../community/authorInfo/authorTypes";

/** What every friends list shows of a profile. */
export interface ProfileSummary {
  _id: string;
  nickname: string;
  identifier: string;
  avatarUrl: string | null;
}

/** A search result, with how the signed-in user stands to it. */
export interface UserSummary extends ProfileSummary {
  relationship: Relationship;
}

export interface Friend extends ProfileSummary {
  /** "online", "away"; anything else counts as offline. */
  presenceStatus: string;
  friendshipId: string;
}

export interface IncomingRequest extends ProfileSummary {
  friendshipId: string;
}

export type BlockedUser = ProfileSummary;

export const displayName = (user: ProfileSummary) => user.nickname || user.identifier;
