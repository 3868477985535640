import { Reply, SmilePlus, Trash2 } from "lucide-react";
import { useState } from "react";
import { cn } from "../../core/ui/cn";
import { UserAvatar } from "../../core/ui/UserAvatar";
import { formatMessageTime } from "./chatTime";
import type { ChatMessage } from "./chatTypes";
import { groupReactions, QUICK_REACTIONS } from "./messageRules";

interface MessageItemProps {
  message: ChatMessage;
  currentUserId: string;
  /** The sender's avatar and name above the message (club chat, first of a run). */
  sender?: { nickname: string; avatarUrl: string | null };
  tick: string | null;
  canDelete: boolean;
  onReact: (emoji: string) => void;
  onReply: () => void;
  onDelete: () => void;
}

export function MessageItem({ message, currentUserId, sender, tick, canDelete, onReact, onReply, onDelete }: MessageItemProps) {
  const [reactionsOpen, setReactionsOpen] = useState(false);
  const own = message.senderId === currentUserId;
  const deleted = message.deletedAt !== undefined;
  const reactionGroups = groupReactions(message.reactions, currentUserId);
  const actionClass = "rounded-md p-1 text-zinc-500 hover:bg-zinc-100 dark:hover:bg-white/10";

  return (
    <div data-testid="chat-message" data-own={own} className={cn("group flex flex-col px-3 py-1", own ? "items-end" : "items-start")}>
      {sender && (
        <div className="mb-1 flex items-center gap-2">
          <UserAvatar imageUrl={sender.avatarUrl} initial={sender.nickname.charAt(0).toUpperCase()} className="size-6 text-xs" />
          <span className="text-xs font-medium">{sender.nickname}</span>
        </div>
      )}
      <div className="relative max-w-[80%]">
        {!deleted && (
          <div
            className={cn(
              "absolute -top-3 z-10 hidden items-center gap-0.5 rounded-lg border border-zinc-200 bg-white px-1 shadow-sm group-focus-within:flex group-hover:flex dark:border-white/10 dark:bg-zinc-900",
              own ? "right-full mr-1" : "left-full ml-1",
            )}
          >
            <button type="button" aria-label="React" className={actionClass} onClick={() => setReactionsOpen((was) => !was)}>
              <SmilePlus className="size-4" />
            </button>
            <button type="button" aria-label="Reply" className={actionClass} onClick={onReply}>
              <Reply className="size-4" />
            </button>
            {canDelete && (
              <button type="button" aria-label="Delete" className={actionClass} onClick={onDelete}>
                <Trash2 className="size-4" />
              </button>
            )}
          </div>
        )}
        {reactionsOpen && !deleted && (
          <div role="menu" aria-label="Reactions" className="mb-1 flex gap-0.5 rounded-full border border-zinc-200 bg-white px-1 py-0.5 shadow dark:border-white/10 dark:bg-zinc-900">
            {QUICK_REACTIONS.map((emoji) => (
              <button
                key={emoji}
                type="button"
                role="menuitem"
                className="rounded-full p-1 text-base hover:bg-zinc-100 dark:hover:bg-white/10"
                onClick={() => {
                  setReactionsOpen(false);
                  onReact(emoji);
                }}
              >
                {emoji}
              </button>
            ))}
          </div>
        )}
        <div
          className={cn(
            "rounded-2xl px-3 py-2 text-sm break-words whitespace-pre-wrap",
            own ? "bg-brand-600 text-white" : "bg-zinc-100 text-zinc-900 dark:bg-white/10 dark:text-zinc-100",
          )}
        >
          {deleted ? (
            <p className="italic opacity-70">Message deleted</p>
          ) : (
            <>
              {message.replyTo && (
                <div data-testid="quoted-message" className="mb-1 border-l-2 border-current/40 pl-2 text-xs opacity-80">
                  <p className="font-medium">{message.replyTo.senderNickname}</p>
                  <p className="truncate">{message.replyTo.bodyPreview}</p>
                </div>
              )}
              {message.attachments.map((attachment) =>
                attachment.kind === "video" ? (
                  <video key={attachment.storageKey} src={attachment.publicUrl} controls className="mb-1 max-h-60 rounded-lg" />
                ) : (
                  <img key={attachment.storageKey} src={attachment.publicUrl} alt="" className="mb-1 max-h-60 rounded-lg object-cover" />
                ),
              )}
              {message.body && <p>{message.body}</p>}
            </>
          )}
        </div>
      </div>
      {!deleted && reactionGroups.length > 0 && (
        <div className="mt-1 flex flex-wrap gap-1">
          {reactionGroups.map((group) => (
            <button
              key={group.emoji}
              type="button"
              data-testid="reaction-group"
              aria-pressed={group.mine}
              onClick={() => onReact(group.emoji)}
              className={cn(
                "rounded-full border px-2 py-0.5 text-xs",
                group.mine ? "border-brand-500 bg-brand-500/10" : "border-zinc-200 dark:border-white/10",
              )}
            >
              {group.emoji}
              {group.count > 1 && <span className="ml-1">{group.count}</span>}
            </button>
          ))}
        </div>
      )}
      <p className="text-muted mt-0.5 text-[11px]">
        {formatMessageTime(message._creationTime)}
        {tick && <span className="ml-1" data-testid="read-tick">{tick}</span>}
      </p>
    </div>
  );
}
