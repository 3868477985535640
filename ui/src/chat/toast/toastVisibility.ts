import type { UnreadNotification } from "../conversation/chatTypes";

/** The toast shows a notification not yet dismissed, unless the floating window already shows its conversation. */
export function shouldShowToast(
  notification: UnreadNotification | null | undefined,
  dismissedId: string | null,
  floatingConversationId: string | null,
): notification is UnreadNotification {
  return !!notification && notification._id !== dismissedId && notification.conversationId !== floatingConversationId;
}
