import { UserAvatar } from "../../core/ui/UserAvatar";
import type { FriendEntry } from "../conversation/chatTypes";
import { formatShortTime } from "../conversation/chatTime";
import { PresenceDot } from "../presence/PresenceDot";
import { UnreadBadge } from "../shared/UnreadBadge";
import { useConversationsByFriend } from "./useConversationsByFriend";
import { useOpenConversation } from "./useOpenConversation";

/** A friend with the last message between you; pressing it opens the conversation. */
export function FriendConversationRow({ friend }: { friend: FriendEntry }) {
  const conversation = useConversationsByFriend().get(friend._id);
  const openConversation = useOpenConversation();
  return (
    <button
      type="button"
      data-testid="friend-row"
      onClick={() =>
        void openConversation({
          profileId: friend._id,
          nickname: friend.nickname,
          identifier: friend.identifier,
          avatarUrl: friend.avatarUrl,
        })
      }
      className="flex w-full items-center gap-3 rounded-xl px-2 py-2 text-left hover:bg-zinc-100 dark:hover:bg-white/5"
    >
      <span className="relative shrink-0">
        <UserAvatar imageUrl={friend.avatarUrl} initial={friend.nickname.charAt(0).toUpperCase()} className="size-10" />
        <PresenceDot status={friend.presenceStatus} className="absolute -right-0.5 -bottom-0.5" />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-medium">{friend.nickname}</span>
        <span className="text-muted block truncate text-xs">{conversation?.lastMessagePreview || "Start a conversation"}</span>
      </span>
      <span className="flex shrink-0 flex-col items-end gap-1">
        {conversation?.lastMessageAt != null && <span className="text-muted text-xs">{formatShortTime(conversation.lastMessageAt)}</span>}
        <UnreadBadge count={conversation?.unreadCount ?? 0} />
      </span>
    </button>
  );
}
