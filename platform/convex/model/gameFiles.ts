// A game's files in the content store. Upload keys are made here, never by the caller:
// `games/<game id>/<uploader's profile id>/<kind>/<random>.<ext>`, so a key names the game, who
// uploaded it and what it is for, and a record only takes a key of its own game, uploader and kind.
import type { Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import { isValidKey } from "./contentStore";
import { extensionOf } from "./postMediaTypes";

export type GameFileKind = "thumbnail" | "logo" | "banner" | "media" | "builds" | "achievements";

const MIB = 1024 * 1024;
const IMAGE_TYPES: Record<string, string[]> = {
  jpg: ["image/jpeg"],
  jpeg: ["image/jpeg"],
  png: ["image/png"],
  webp: ["image/webp"],
};
const GALLERY_TYPES: Record<string, string[]> = {
  ...IMAGE_TYPES,
  gif: ["image/gif"],
  mp4: ["video/mp4"],
  webm: ["video/webm"],
  mov: ["video/quicktime"],
};
const ARCHIVE = ["application/zip", "application/x-zip-compressed"];
const BUILD_TYPES: Record<string, string[]> = {
  zip: ARCHIVE,
  gz: ["application/gzip", "application/x-gzip", ...ARCHIVE],
  tgz: ["application/gzip", "application/x-gzip", "application/x-compressed-tar", ...ARCHIVE],
  tar: ["application/x-tar", ...ARCHIVE],
  "7z": ["application/x-7z-compressed", ...ARCHIVE],
  dmg: ["application/x-apple-diskimage", ...ARCHIVE],
  apk: ["application/vnd.android.package-archive", ...ARCHIVE],
};

interface UploadRule {
  types: Record<string, string[]>;
  maxBytes: (extension: string) => number;
  refusal: string;
}

const imageRule = (maxBytes: number): UploadRule => ({
  types: IMAGE_TYPES,
  maxBytes: () => maxBytes,
  refusal: "Choose a JPG, PNG or WEBP image.",
});

/** What each kind of game file may be. Builds are streamed to disk by the store, so they may be large. */
export const UPLOAD_RULES: Record<GameFileKind, UploadRule> = {
  thumbnail: imageRule(10 * MIB),
  logo: imageRule(10 * MIB),
  banner: imageRule(10 * MIB),
  achievements: imageRule(5 * MIB),
  media: {
    types: GALLERY_TYPES,
    maxBytes: (extension) => (GALLERY_TYPES[extension]?.[0].startsWith("video/") ? 1024 * MIB : 20 * MIB),
    refusal: "Choose an image (PNG, JPG, WEBP, GIF) or a video (MP4, WEBM, MOV).",
  },
  builds: {
    types: BUILD_TYPES,
    maxBytes: () => 16 * 1024 * MIB,
    refusal: "Choose a build archive (.zip, .gz, .tar, .7z, .dmg) or an Android .apk.",
  },
};

/**
 * The extension and stored type of an upload of this kind, or null when the name or type does not
 * fit. "application/octet-stream" (a file the browser cannot name) is stored as the extension's type.
 */
export function uploadType(kind: GameFileKind, fileName: string, contentType: string): { extension: string; type: string } | null {
  const extension = extensionOf(fileName);
  const allowed = UPLOAD_RULES[kind].types[extension];
  if (allowed === undefined) return null;
  const type = contentType.trim().toLowerCase();
  if (type === "application/octet-stream") return { extension, type };
  return allowed.includes(type) ? { extension, type } : null;
}

export const gameFilePrefix = (gameId: Id<"games">) => `games/${gameId}/`;

export function uploaderPrefix(gameId: Id<"games">, uploaderId: Id<"users">, kind: GameFileKind): string {
  return `${gameFilePrefix(gameId)}${uploaderId}/${kind}/`;
}

/** Whether a key is an upload of this kind for this game by this uploader. */
export function isUploadOf(key: string, gameId: Id<"games">, uploaderId: Id<"users">, kind: GameFileKind): boolean {
  return isValidKey(key) && key.startsWith(uploaderPrefix(gameId, uploaderId, kind));
}

/** Every key the game's records name: images, media, builds (history too) and achievement badges. */
export async function keysInUse(ctx: QueryCtx, gameId: Id<"games">): Promise<Set<string>> {
  const game = await ctx.db.get("games", gameId);
  const keys = new Set<string>();
  if (game === null) return keys;
  for (const key of [game.thumbnailUrl, game.logoUrl, game.bannerImageUrl]) if (key) keys.add(key);
  const [media, builds, achievements] = await Promise.all([
    ctx.db.query("gameMedia").withIndex("by_game_and_order", (q) => q.eq("gameId", gameId)).collect(),
    ctx.db.query("gameBuilds").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect(),
    ctx.db.query("achievements").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect(),
  ]);
  for (const item of media) keys.add(item.storageKey);
  for (const build of builds) if (build.distribution.kind === "hosted") keys.add(build.distribution.storageKey);
  for (const achievement of achievements) if (achievement.thumbnailUrl) keys.add(achievement.thumbnailUrl);
  return keys;
}
