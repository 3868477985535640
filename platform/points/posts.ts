// Club feeds of the platform API service, read from the backend's clubs and posts, so the desktop
// host's fetchers and the web UI show the same posts with the same visibility rules.

export interface ClubPost {
  id: string;
  clubId: string;
  authorId: string;
  authorName: string;
  title: string | null;
  body: string;
  media: { url: string; type: string }[];
  createdAt: string;
  likeCount: number;
  commentCount: number;
}

export interface PostPage {
  posts: ClubPost[];
  /** Pass back as `cursor` for the next page; null on the last page. */
  nextCursor: string | null;
}

export class InvalidCursorError extends Error {
  constructor() {
    super("Invalid cursor");
  }
}

/** The part of the backend engine the feeds use. */
export interface FeedBackend {
  runQuery(path: string, args?: object): Promise<unknown>;
}

export type ClubFeed = "new" | "hot";

export interface ClubPostSource {
  page(feed: ClubFeed, clubId: string, limit: number, cursor: string | undefined, authUserId?: string): Promise<PostPage>;
}

// The backend's cursors are opaque texts; on the wire they travel as base64url, which is unreserved.
const encodeCursor = (cursor: string) => Buffer.from(cursor, "utf8").toString("base64url");
function decodeCursor(cursor: string | undefined): string | null {
  if (cursor === undefined || cursor === "") return null;
  if (!/^[A-Za-z0-9_-]+$/.test(cursor)) throw new InvalidCursorError();
  return Buffer.from(cursor, "base64url").toString("utf8");
}

export function backendClubPosts(backend: FeedBackend): ClubPostSource {
  return {
    async page(feed, clubId, limit, cursor, authUserId) {
      let page: PostPage;
      try {
        page = (await backend.runQuery("post:servicePage", {
          clubId,
          feed,
          numItems: limit,
          cursor: decodeCursor(cursor),
          ...(authUserId !== undefined ? { authUserId } : {}),
        })) as PostPage;
      } catch (error) {
        if (error instanceof InvalidCursorError || (error as { data?: unknown }).data === "Invalid cursor") throw new InvalidCursorError();
        throw error;
      }
      return { posts: page.posts, nextCursor: page.nextCursor === null ? null : encodeCursor(page.nextCursor) };
    },
  };
}
