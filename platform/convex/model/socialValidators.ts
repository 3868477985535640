// Validators of chat and friendship values, shared by the tables and the functions.
import { v, type Infer } from "convex/values";

export const presenceStatus = v.union(v.literal("online"), v.literal("away"), v.literal("offline"));
export type PresenceStatus = Infer<typeof presenceStatus>;

export const profileVisibility = v.union(
  v.literal("public"),
  v.literal("follower-only"),
  v.literal("friend"),
  v.literal("private"),
);

export const friendRequestPolicy = v.union(v.literal("everyone"), v.literal("friends_of_friends"), v.literal("nobody"));

export const gameCollectionVisibility = v.union(v.literal("friends"), v.literal("nobody"));

export const chatAttachment = v.object({
  kind: v.union(v.literal("image"), v.literal("gif"), v.literal("video")),
  storageKey: v.string(),
  publicUrl: v.string(),
  mimeType: v.string(),
});
export type ChatAttachment = Infer<typeof chatAttachment>;

export const chatReaction = v.object({ emoji: v.string(), profileId: v.id("users") });

/** `senderNickname` is "you" when the author quoted their own message. */
export const chatReplyRef = v.object({ messageId: v.string(), senderNickname: v.string(), bodyPreview: v.string() });
export type ChatReplyRef = Infer<typeof chatReplyRef>;
