// Friends, blocks, presence, communication settings and chat. Unread counts live on the conversation
// document and are changed by the same mutation that writes the message or the read mark, so two
// senders racing each other still add up.
import { defineTable } from "convex/server";
import { v } from "convex/values";
import {
  chatAttachment,
  chatReaction,
  chatReplyRef,
  friendRequestPolicy,
  gameCollectionVisibility,
  presenceStatus,
  profileVisibility,
} from "./socialValidators";

const chatMessageFields = {
  senderId: v.id("users"),
  body: v.string(),
  attachments: v.array(chatAttachment),
  reactions: v.array(chatReaction),
  replyTo: v.optional(chatReplyRef),
  deletedAt: v.optional(v.number()),
};

export const socialTables = {
  /** A friend request (pending) or a friendship (accepted); one row per pair, `pairKey` names the pair. */
  friendships: defineTable({
    pairKey: v.string(),
    requesterId: v.id("users"),
    recipientId: v.id("users"),
    status: v.union(v.literal("pending"), v.literal("accepted")),
    createdAt: v.number(),
    acceptedAt: v.optional(v.number()),
  })
    .index("by_pair", ["pairKey"])
    .index("by_requester_and_status", ["requesterId", "status"])
    .index("by_recipient_and_status", ["recipientId", "status"]),

  /** `blockerId` blocked `blockedId`; each side blocks on its own. */
  blocks: defineTable({ blockerId: v.id("users"), blockedId: v.id("users"), createdAt: v.number() })
    .index("by_blocker_and_blocked", ["blockerId", "blockedId"])
    .index("by_blocker_and_created", ["blockerId", "createdAt"]),

  /** Communication settings; absent fields take their defaults (model/preferences.ts). */
  userPreferences: defineTable({
    userId: v.id("users"),
    friendRequestPolicy: v.optional(friendRequestPolicy),
    doNotDisturb: v.optional(v.boolean()),
    allowProfileView: v.optional(profileVisibility),
    allowPostViewOnProfile: v.optional(profileVisibility),
    allowGameCollectionViewed: v.optional(gameCollectionVisibility),
  }).index("by_user", ["userId"]),

  /** The status a user shows, valid until `expiresAt`; after that they count as offline. */
  presence: defineTable({
    userId: v.id("users"),
    status: presenceStatus,
    lastSeenAt: v.number(),
    expiresAt: v.number(),
    /** When the pending expiry check runs, so heartbeats schedule at most one at a time. */
    expiryCheckAt: v.optional(v.number()),
  }).index("by_user", ["userId"]),

  /** A direct conversation between two friends; A and B are fixed at creation. */
  conversations: defineTable({
    pairKey: v.string(),
    participantA: v.id("users"),
    participantB: v.id("users"),
    lastMessagePreview: v.optional(v.string()),
    lastMessageAt: v.optional(v.number()),
    lastReadAtA: v.number(),
    lastReadAtB: v.number(),
    unreadA: v.number(),
    unreadB: v.number(),
  })
    .index("by_pair", ["pairKey"])
    .index("by_participantA", ["participantA"])
    .index("by_participantB", ["participantB"]),

  chatMessages: defineTable({ conversationId: v.id("conversations"), ...chatMessageFields }).index(
    "by_conversation",
    ["conversationId"],
  ),

  /** What the new-message toast announces: one per direct message, read with its conversation. */
  chatNotifications: defineTable({
    recipientId: v.id("users"),
    senderId: v.id("users"),
    conversationId: v.id("conversations"),
    messageId: v.id("chatMessages"),
    kind: v.union(v.literal("chat_message"), v.literal("chat_mention")),
    isRead: v.boolean(),
  })
    .index("by_recipient_and_read", ["recipientId", "isRead"])
    .index("by_recipient_conversation_and_read", ["recipientId", "conversationId", "isRead"]),

  clubChatMessages: defineTable({ clubId: v.id("clubs"), ...chatMessageFields }).index("by_club", ["clubId"]),

  /** Up to when a member has read a club's chat (a message's creation time). */
  clubChatReads: defineTable({ clubId: v.id("clubs"), userId: v.id("users"), lastReadAt: v.number() }).index(
    "by_club_and_user",
    ["clubId", "userId"],
  ),
};
