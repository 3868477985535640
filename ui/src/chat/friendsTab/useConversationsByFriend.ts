import { useQuery } from "convex/react";
import { useMemo } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import type { Conversation } from "../conversation/chatTypes";

/** The user's direct conversations by the friend's profile id. */
export function useConversationsByFriend(): Map<string, Conversation> {
  const conversations = useQuery(api.chat.listConversations, useSignedInArgs({}));
  return useMemo(() => new Map((conversations ?? []).map((conversation) => [conversation.friendId, conversation])), [conversations]);
}
