export type RelationshipStatus = "none" | "pending_sent" | "pending_received" | "friends" | "blocked";

/** How the signed-in user stands to another profile; `friendshipId` is there for pending and friends. */
export interface Relationship {
  status: RelationshipStatus;
  friendshipId?: string;
}

/** The author card; the backend answers null for an account that does not exist. */
export interface AuthorCard {
  id: string;
  nickname: string | null;
  identifier: string;
  avatarUrl: string | null;
  backgroundUrl: string | null;
  officialAt: number | null;
  bio: string | null;
  location: string | null;
  isOwner: boolean;
  relationship: Relationship;
  canViewGameCollection: boolean;
}

export interface CollectionGame {
  _id: string;
  slug: string;
  title: string;
  thumbnailUrl: string | null;
}

export interface GameCollection {
  allowed: boolean;
  games: CollectionGame[];
}
