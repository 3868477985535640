import { useCommunication } from "../../core/providers/CommunicationProvider";
import { DirectConversationView } from "../conversation/DirectConversationView";
import { floatingChatStore } from "./floatingChatStore";

/** A compact conversation at the window's edge, over every page; its back button closes it. */
export function FloatingChat() {
  const { currentUser } = useCommunication();
  const conversationId = floatingChatStore((state) => state.floatingConvId);
  const friend = floatingChatStore((state) => state.floatingFriend);
  const close = floatingChatStore((state) => state.closeFloating);
  if (!currentUser || !conversationId || !friend) return null;
  return (
    <div
      data-keeps-chat-panel
      data-testid="floating-chat"
      className="fixed right-4 bottom-4 z-[60] flex h-[28rem] w-80 max-w-[calc(100vw-2rem)] flex-col overflow-hidden rounded-2xl border border-zinc-200 bg-white shadow-2xl dark:border-white/10 dark:bg-zinc-950"
    >
      <DirectConversationView key={conversationId} conversationId={conversationId} friend={friend} onBack={close} />
    </div>
  );
}
