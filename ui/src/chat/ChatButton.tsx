import { useQuery } from "convex/react";
import { MessageCircle } from "lucide-react";
import { api } from "../core/backend/api";
import { useSignedInArgs } from "../core/backend/useSignedInArgs";
import { modalStore } from "../core/modals/modalStore";
import { UnreadBadge } from "./shared/UnreadBadge";

/** The header's chat button: the unread direct-message count, and the communication panel on press. */
export function ChatButton() {
  const unread = useQuery(api.chat.getUnreadCount, useSignedInArgs({}));
  const panelOpen = modalStore((state) => state.modalState?.type === "CommunicationPanel");
  return (
    <button
      type="button"
      aria-label="Chat"
      data-keeps-chat-panel
      onClick={() => {
        const { onOpen, onClose } = modalStore.getState();
        if (panelOpen) onClose();
        else onOpen("CommunicationPanel");
      }}
      className="relative rounded-lg p-2 text-zinc-600 hover:bg-zinc-100 dark:text-zinc-300 dark:hover:bg-white/10"
    >
      <MessageCircle className="size-5" />
      <UnreadBadge count={unread ?? 0} className="absolute -top-0.5 -right-0.5" />
    </button>
  );
}
