import { useQuery } from "convex/react";
import { X } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { UserAvatar } from "../../core/ui/UserAvatar";
import { floatingChatStore } from "../floating/floatingChatStore";
import { shouldShowToast } from "./toastVisibility";
import { useShrinkingBar } from "./useShrinkingBar";

export const TOAST_DURATION_MS = 5000;

/** Announces the newest unread direct message; pressing it opens the conversation in the floating window. */
export function NewMessageToast() {
  const { currentUser } = useCommunication();
  const args = useSignedInArgs({});
  const notification = useQuery(api.chat.getLatestUnreadNotification, args);
  const conversations = useQuery(api.chat.listConversations, args);
  const floatingConvId = floatingChatStore((state) => state.floatingConvId);
  const openFloating = floatingChatStore((state) => state.openFloating);
  const [dismissedId, setDismissedId] = useState<string | null>(null);
  const [held, setHeld] = useState(false);
  const [round, setRound] = useState(0);
  const barRef = useShrinkingBar(TOAST_DURATION_MS, held, round);

  const shown = currentUser !== null && shouldShowToast(notification, dismissedId, floatingConvId) ? notification : null;
  const shownId = shown?._id ?? null;
  const dismiss = useCallback(() => {
    if (shownId !== null) setDismissedId(shownId);
    setHeld(false);
  }, [shownId]);

  useEffect(() => {
    if (shownId === null || held) return;
    const timer = setTimeout(dismiss, TOAST_DURATION_MS);
    return () => clearTimeout(timer);
  }, [shownId, held, round, dismiss]);

  if (!shown) return null;
  const conversation = conversations?.find((entry) => entry._id === shown.conversationId);
  const open = () => {
    openFloating(shown.conversationId, {
      profileId: conversation?.friendId ?? "",
      nickname: shown.senderNickname,
      identifier: shown.senderIdentifier,
      avatarUrl: shown.senderAvatarUrl,
    });
    dismiss();
  };

  return (
    <div
      data-keeps-chat-panel
      data-testid="new-message-toast"
      role="status"
      className="fixed bottom-4 left-4 z-[70] w-80 max-w-[calc(100vw-2rem)] overflow-hidden rounded-2xl border border-zinc-200 bg-white shadow-2xl dark:border-white/10 dark:bg-zinc-900"
      onMouseEnter={() => setHeld(true)}
      onMouseLeave={() => {
        setHeld(false);
        setRound((count) => count + 1);
      }}
    >
      <div className="flex items-start gap-3 p-3">
        <button type="button" onClick={open} className="flex min-w-0 flex-1 items-start gap-3 text-left">
          <UserAvatar imageUrl={shown.senderAvatarUrl} initial={shown.senderNickname.charAt(0).toUpperCase()} className="size-10" />
          <span className="min-w-0 flex-1">
            <span className="block truncate text-sm font-semibold">
              {shown.senderNickname}
              {shown.kind === "chat_mention" && <span className="text-muted font-normal"> · mentioned you</span>}
            </span>
            <span className="text-muted block truncate text-sm">{conversation?.lastMessagePreview || "Sent you a message"}</span>
          </span>
        </button>
        <button type="button" aria-label="Close" onClick={dismiss} className="rounded-md p-1 text-zinc-500 hover:bg-zinc-100 dark:hover:bg-white/10">
          <X className="size-4" />
        </button>
      </div>
      <div ref={barRef} data-testid="toast-bar" className="h-1 origin-left bg-brand-500" />
    </div>
  );
}
