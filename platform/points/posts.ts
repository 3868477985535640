import { randomUUID } from "node:crypto";
import type Database from "better-sqlite3";

export interface ClubPost {
  id: string;
  clubId: string;
  authorId: string;
  authorName: string;
  body: string;
  createdAt: string;
  likeCount: number;
  commentCount: number;
}

export interface PostPage {
  posts: ClubPost[];
  /** Pass back as `cursor` for the next page; null on the last page. */
  nextCursor: string | null;
}

interface PostRow {
  id: string;
  club_id: string;
  author_id: string;
  author_name: string;
  body: string;
  created_at: string;
  like_count: number;
  comment_count: number;
}

const toPost = (row: PostRow): ClubPost => ({
  id: row.id,
  clubId: row.club_id,
  authorId: row.author_id,
  authorName: row.author_name,
  body: row.body,
  createdAt: row.created_at,
  likeCount: row.like_count,
  commentCount: row.comment_count,
});

const encodeCursor = (value: object) => Buffer.from(JSON.stringify(value)).toString("base64url");
function decodeCursor<T>(cursor: string | undefined): T | undefined {
  if (!cursor) return undefined;
  try {
    return JSON.parse(Buffer.from(cursor, "base64url").toString("utf8")) as T;
  } catch {
    throw new InvalidCursorError();
  }
}

export class InvalidCursorError extends Error {
  constructor() {
    super("Invalid cursor");
  }
}

/**
 * Posts of the community service's clubs: the newest-first feed pages by (created_at, id) so that new
 * posts never shift a page; the hot feed ranks by engagement over age and pages by position.
 */
export class ClubPosts {
  readonly #db: Database.Database;

  constructor(db: Database.Database) {
    this.#db = db;
    this.#db.exec(`
      CREATE TABLE IF NOT EXISTS club_post (
        id TEXT PRIMARY KEY,
        club_id TEXT NOT NULL,
        author_id TEXT NOT NULL,
        author_name TEXT NOT NULL,
        body TEXT NOT NULL,
        created_at TEXT NOT NULL,
        like_count INTEGER NOT NULL DEFAULT 0,
        comment_count INTEGER NOT NULL DEFAULT 0
      );
      CREATE INDEX IF NOT EXISTS club_post_by_club ON club_post (club_id, created_at DESC, id DESC);
    `);
  }

  create(post: { clubId: string; authorId: string; authorName: string; body: string; at?: Date }): ClubPost {
    const row: PostRow = {
      id: randomUUID(),
      club_id: post.clubId,
      author_id: post.authorId,
      author_name: post.authorName,
      body: post.body,
      created_at: (post.at ?? new Date()).toISOString(),
      like_count: 0,
      comment_count: 0,
    };
    this.#db
      .prepare(
        `INSERT INTO club_post (id, club_id, author_id, author_name, body, created_at, like_count, comment_count)
         VALUES (@id, @club_id, @author_id, @author_name, @body, @created_at, @like_count, @comment_count)`,
      )
      .run(row);
    return toPost(row);
  }

  latest(clubId: string, limit: number, cursor?: string): PostPage {
    const after = decodeCursor<{ createdAt: string; id: string }>(cursor);
    const rows = (
      after
        ? this.#db
            .prepare(
              `SELECT * FROM club_post WHERE club_id = ? AND (created_at < ? OR (created_at = ? AND id < ?))
               ORDER BY created_at DESC, id DESC LIMIT ?`,
            )
            .all(clubId, after.createdAt, after.createdAt, after.id, limit + 1)
        : this.#db
            .prepare("SELECT * FROM club_post WHERE club_id = ? ORDER BY created_at DESC, id DESC LIMIT ?")
            .all(clubId, limit + 1)
    ) as PostRow[];
    const page = rows.slice(0, limit);
    const last = page.at(-1);
    return {
      posts: page.map(toPost),
      nextCursor: rows.length > limit && last ? encodeCursor({ createdAt: last.created_at, id: last.id }) : null,
    };
  }

  hot(clubId: string, limit: number, cursor?: string, now = Date.now()): PostPage {
    const offset = decodeCursor<{ offset: number }>(cursor)?.offset ?? 0;
    if (!Number.isSafeInteger(offset) || offset < 0) throw new InvalidCursorError();
    const score = (row: PostRow) => {
      const ageHours = Math.max(0, now - Date.parse(row.created_at)) / 3_600_000;
      return (1 + row.like_count + 2 * row.comment_count) / Math.pow(ageHours + 2, 1.5);
    };
    const ranked = (this.#db.prepare("SELECT * FROM club_post WHERE club_id = ?").all(clubId) as PostRow[])
      .map((row) => ({ row, score: score(row) }))
      .sort((a, b) => b.score - a.score || (a.row.id < b.row.id ? 1 : -1));
    const page = ranked.slice(offset, offset + limit);
    return {
      posts: page.map(({ row }) => toPost(row)),
      nextCursor: offset + limit < ranked.length ? encodeCursor({ offset: offset + limit }) : null,
    };
  }
}
