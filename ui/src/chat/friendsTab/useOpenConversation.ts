import { useMutation } from "convex/react";
import { useCallback } from "react";
import { api } from "../../core/backend/api";
import type { ChatFriend } from "../conversation/chatTypes";
import { panelNavigation } from "../panel/panelNavigation";

/**
 * Opens the direct conversation with a friend in the panel's friends tab: "Opening chat…" while the
 * backend finds or makes it, then the conversation; a failure quietly returns to the friends list.
 */
export function useOpenConversation(): (friend: ChatFriend) => Promise<void> {
  const getOrCreateConversation = useMutation(api.chat.getOrCreateConversation);
  return useCallback(
    async (friend) => {
      const { showTab, showFriendsView } = panelNavigation.getState();
      showTab("friends");
      showFriendsView({ kind: "opening", friend });
      try {
        const conversationId = await getOrCreateConversation({ friendProfileId: friend.profileId });
        if (panelNavigation.getState().friendsView.kind !== "opening") return;
        showFriendsView({ kind: "conversation", conversationId, friend });
      } catch {
        showFriendsView({ kind: "list" });
      }
    },
    [getOrCreateConversation],
  );
}
