// Validators of the community's values, shared by the tables and the functions.
import { v, type Infer } from "convex/values";

export const openOrClosed = v.union(v.literal("open"), v.literal("closed"));

/** One uploaded file of a post or comment; `url` and `thumbnailUrl` are content store addresses. */
export const postMedia = v.object({
  order: v.number(),
  url: v.string(),
  thumbnailUrl: v.optional(v.string()),
  type: v.string(),
  etag: v.string(),
  size: v.number(),
  width: v.optional(v.number()),
  height: v.optional(v.number()),
  duration: v.optional(v.number()),
});
export type PostMedia = Infer<typeof postMedia>;

const optionalText = v.optional(v.union(v.string(), v.null()));

export const linkPreview = v.object({
  url: v.string(),
  title: optionalText,
  description: optionalText,
  image: optionalText,
  siteName: optionalText,
});
export type LinkPreview = Infer<typeof linkPreview>;

export const commentMention = v.object({ profileId: v.id("users"), nickname: v.string() });
