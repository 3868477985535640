// The shapes of club and post data as the backend answers them.
import type { Id } from "../../core/backend/functionReferences";

export interface PostMedia {
  order: number;
  url: string;
  thumbnailUrl?: string;
  type: string;
  etag: string;
  size: number;
  width?: number;
  height?: number;
  duration?: number;
}

export interface LinkPreview {
  url: string;
  title?: string | null;
  description?: string | null;
  image?: string | null;
  siteName?: string | null;
}

export interface PersonRef {
  id: Id;
  nickname: string;
  avatarUrl?: string | null;
}

export interface PostClubRef {
  id: Id;
  name: string;
  category: string;
  clubAvatarUrl?: string | null;
}

/** A post as a feed query answers it. */
export interface RawFeedPost {
  id: Id;
  clubId?: Id;
  club?: PostClubRef;
  clubName?: string;
  author: PersonRef;
  createdAt: number;
  title?: string;
  content?: string;
  media?: PostMedia[];
  ogData?: LinkPreview | LinkPreview[] | null;
  recentLikers?: PersonRef[];
  isLikedByUser?: boolean;
  statistics: { likeCount: number; commentCount: number };
}

/** A feed post ready to show: previews always a list, the club known where it can be. */
export interface FeedPost extends Omit<RawFeedPost, "ogData"> {
  ogData: LinkPreview[];
}

export interface PostDetail extends Omit<RawFeedPost, "ogData" | "statistics"> {
  isPinned?: boolean;
  thread?: { name?: string } | null;
  clubAvatarUrl?: string | null;
  isOfficial?: boolean;
  isBookmarked?: boolean;
  canLike?: boolean;
  canComment?: boolean;
  allowComments?: "open" | "closed";
  ogData?: LinkPreview | null;
  statistics: { likeCount: number; commentCount: number; viewCount?: number };
}

export interface Mention {
  profileId: Id;
  nickname: string;
}

export interface MentionCandidate extends Mention {
  avatarUrl?: string | null;
}

export interface PostComment {
  id: Id;
  postId: Id;
  author: { nickname: string; avatarUrl?: string | null };
  createdAt: number;
  content: string;
  mentions?: Mention[];
  media?: PostMedia[];
  isLikedByUser?: boolean;
  likeCount: number;
  replyCount?: number;
}

export interface MyComment {
  id: Id;
  content: string;
  isReply: boolean;
  isLikedByUser?: boolean;
  likeCount: number;
  replyCount: number;
  createdAt: number;
  post?: { title?: string | null; contentSnippet?: string | null; author?: { nickname?: string | null } | null } | null;
}

export interface ClubCard {
  id: Id;
  name: string;
  category: string;
  clubAvatarUrl?: string | null;
  clubBannerUrls?: string[];
  clubLevel?: number;
  clubLevelName?: string;
  isOfficial?: boolean;
  memberCount: number;
  hotScore: number;
  engagementScore: number;
  gameSlug?: string;
}

export interface ClubSummary {
  id: Id;
  name: string;
  clubAvatarUrl?: string | null;
  isOfficial?: boolean;
  genres?: string[];
  isJoined?: boolean;
  gameSlug?: string;
}

export interface ClubDetail {
  name: string;
  clubAvatarUrl?: string | null;
  level?: number;
  levelName?: string;
  owner?: { nickname?: string | null } | null;
  description?: string | null;
  stats: { memberCount: number; postCount: number };
  isJoinApprovalRequired?: boolean;
}

export interface Thread {
  id: Id;
  name: string;
}
