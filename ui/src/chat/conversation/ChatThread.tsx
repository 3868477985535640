import type { PaginationStatus } from "convex/react";
import { Fragment, useEffect, useRef, useState, type ReactNode } from "react";
import { dayLabel } from "./chatTime";
import type { ChatMessage, ReplyReference } from "./chatTypes";
import { Composer } from "./Composer";
import { MessageItem } from "./MessageItem";
import { reactionToggle, replyReferenceFor } from "./messageRules";
import { failureText, type OutgoingMessage } from "./outgoingMessage";
import { threadTimeline } from "./threadTimeline";
import { useThreadScroll } from "./useThreadScroll";

export const MESSAGES_PER_PAGE = 25;

export interface ThreadMessages {
  results: ChatMessage[];
  status: PaginationStatus;
  loadMore: (numItems: number) => void;
}

/** What differs between a direct conversation and a club chat. */
export interface ThreadChannel {
  send: (message: OutgoingMessage) => Promise<unknown>;
  markAsRead: () => Promise<unknown>;
  addReaction: (messageId: string, emoji: string) => Promise<unknown>;
  removeReaction: (messageId: string, emoji: string) => Promise<unknown>;
  deleteMessage: (messageId: string) => Promise<unknown>;
  canDelete: (message: ChatMessage) => boolean;
  /** The nickname a reply to this message names when it is not the user's own. */
  authorNickname: (message: ChatMessage) => string;
  tick: (message: ChatMessage) => string | null;
  /** Whether the sender's avatar and name go above the first message of each run. */
  showsSenders: boolean;
}

interface ChatThreadProps {
  messages: ThreadMessages;
  channel: ThreadChannel;
  currentUserId: string;
  signedIn: boolean;
  placeholder: string;
  empty: ReactNode;
}

/** A chat's messages, oldest at the top, with its composer. */
export function ChatThread({ messages, channel, currentUserId, signedIn, placeholder, empty }: ChatThreadProps) {
  const { results, status, loadMore } = messages;
  const [replyTo, setReplyTo] = useState<ReplyReference | null>(null);
  const inputRef = useRef<HTMLTextAreaElement>(null);
  const { containerRef, noteScroll, scrollToBottom } = useThreadScroll(results);
  const markAsRead = useRef(channel.markAsRead);
  markAsRead.current = channel.markAsRead;

  // Each change of the loaded count marks the chat read, so that a message arriving while it is open counts as seen.
  useEffect(() => {
    if (results.length > 0) markAsRead.current().catch(() => undefined);
  }, [results.length]);

  const toggleReaction = (message: ChatMessage, emoji: string) => {
    const call = reactionToggle(message.reactions, emoji, currentUserId) === "remove" ? channel.removeReaction : channel.addReaction;
    call(message._id, emoji).catch((error: unknown) => console.error("[chat] reaction failed", error));
  };

  const deleteMessage = (message: ChatMessage) => {
    channel.deleteMessage(message._id).catch((failure: unknown) => window.alert(failureText(failure, "Cannot delete this message")));
  };

  const reply = (message: ChatMessage) => {
    setReplyTo(replyReferenceFor(message, currentUserId, channel.authorNickname(message)));
    inputRef.current?.focus();
  };

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div ref={containerRef} onScroll={noteScroll} data-testid="chat-thread" className="min-h-0 flex-1 overflow-y-auto py-2">
        {status === "CanLoadMore" && (
          <div className="flex justify-center py-2">
            <button
              type="button"
              onClick={() => loadMore(MESSAGES_PER_PAGE)}
              className="rounded-full px-3 py-1 text-xs font-medium text-brand-600 hover:bg-zinc-100 dark:hover:bg-white/10"
            >
              Load earlier messages
            </button>
          </div>
        )}
        {(status === "LoadingFirstPage" || status === "LoadingMore") && <p className="text-muted py-2 text-center text-xs">Loading…</p>}
        {status !== "LoadingFirstPage" && results.length === 0 && empty}
        {threadTimeline(results).map(({ message, newDay, runStart }) => (
          <Fragment key={message._id}>
            {newDay && (
              <p data-testid="day-separator" className="text-muted py-2 text-center text-xs font-medium">
                {dayLabel(message._creationTime)}
              </p>
            )}
            <MessageItem
              message={message}
              currentUserId={currentUserId}
              sender={
                channel.showsSenders && runStart && message.senderId !== currentUserId
                  ? { nickname: message.senderNickname ?? channel.authorNickname(message), avatarUrl: message.senderAvatarUrl ?? null }
                  : undefined
              }
              tick={message.senderId === currentUserId ? channel.tick(message) : null}
              canDelete={channel.canDelete(message)}
              onReact={(emoji) => toggleReaction(message, emoji)}
              onReply={() => reply(message)}
              onDelete={() => deleteMessage(message)}
            />
          </Fragment>
        ))}
      </div>
      <Composer
        placeholder={placeholder}
        signedIn={signedIn}
        replyTo={replyTo}
        onDismissReply={() => setReplyTo(null)}
        onSend={channel.send}
        onSent={scrollToBottom}
        inputRef={inputRef}
      />
    </div>
  );
}
