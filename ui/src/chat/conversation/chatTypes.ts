// The shapes of direct and club chat as the backend answers them.

export interface ChatFriend {
  profileId: string;
  nickname: string;
  identifier: string | null;
  avatarUrl: string | null;
}

export type AttachmentKind = "image" | "gif" | "video";

export interface ChatAttachment {
  kind: AttachmentKind;
  storageKey: string;
  publicUrl: string;
  mimeType: string;
}

export interface ChatReaction {
  emoji: string;
  profileId: string;
}

export interface ReplyReference {
  messageId: string;
  senderNickname: string;
  bodyPreview: string;
}

export interface ChatMessage {
  _id: string;
  _creationTime: number;
  senderId: string;
  body: string;
  attachments: ChatAttachment[];
  reactions: ChatReaction[];
  replyTo?: ReplyReference;
  deletedAt?: number;
  senderNickname?: string | null;
  senderAvatarUrl?: string | null;
}

export interface Conversation {
  _id: string;
  friendId: string;
  lastMessagePreview: string | null;
  lastMessageAt: number | null;
  unreadCount: number;
}

export interface ConversationReadMarks {
  participantA: string;
  lastReadAtA?: number;
  lastReadAtB?: number;
}

export interface ClubChatEntry {
  _id: string;
  name: string;
  clubAvatarUrl: string | null;
  isOfficial: boolean;
  memberCount: number;
  role: number;
  lastMessagePreview: string | null;
  lastMessageAt: number | null;
  unreadCount: number;
}

export interface UnreadNotification {
  _id: string;
  kind: string;
  conversationId: string;
  senderNickname: string;
  senderIdentifier: string | null;
  senderAvatarUrl: string | null;
}

/** An entry of the friends list, as far as chat uses it. */
export interface FriendEntry {
  _id: string;
  nickname: string;
  identifier: string;
  avatarUrl: string | null;
  presenceStatus: string;
  friendshipId: string;
}
