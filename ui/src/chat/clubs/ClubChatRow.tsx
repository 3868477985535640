import { BadgeCheck } from "lucide-react";
import type { ClubChatEntry } from "../conversation/chatTypes";
import { formatShortTime } from "../conversation/chatTime";
import { UnreadBadge } from "../shared/UnreadBadge";
import { ClubAvatar } from "./ClubAvatar";

export function ClubChatRow({ club, onOpen }: { club: ClubChatEntry; onOpen: () => void }) {
  return (
    <button
      type="button"
      data-testid="club-chat-row"
      onClick={onOpen}
      className="flex w-full items-center gap-3 rounded-xl px-2 py-2 text-left hover:bg-zinc-100 dark:hover:bg-white/5"
    >
      <ClubAvatar url={club.clubAvatarUrl} />
      <span className="min-w-0 flex-1">
        <span className="flex items-center gap-1 text-sm font-medium">
          <span className="truncate">{club.name}</span>
          {club.isOfficial && <BadgeCheck className="size-4 shrink-0 text-brand-500" aria-label="Official" />}
        </span>
        <span className="text-muted block truncate text-xs">{club.lastMessagePreview || "Start the conversation"}</span>
      </span>
      <span className="flex shrink-0 flex-col items-end gap-1">
        {club.lastMessageAt !== null && <span className="text-muted text-xs">{formatShortTime(club.lastMessageAt)}</span>}
        <UnreadBadge count={club.unreadCount} />
      </span>
    </button>
  );
}
