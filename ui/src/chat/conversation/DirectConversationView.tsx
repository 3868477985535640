import { useMutation, usePaginatedQuery, useQuery } from "convex/react";
import { useMemo } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { UserAvatar } from "../../core/ui/UserAvatar";
import { ChatHeader } from "./ChatHeader";
import { ChatThread, MESSAGES_PER_PAGE, type ThreadChannel } from "./ChatThread";
import type { ChatFriend } from "./chatTypes";
import { friendReadMark, readTick } from "./messageRules";

interface DirectConversationViewProps {
  conversationId: string;
  friend: ChatFriend;
  onBack: () => void;
}

/** A direct conversation with a friend, in the panel or in the floating window. */
export function DirectConversationView({ conversationId, friend, onBack }: DirectConversationViewProps) {
  const { currentUser } = useCommunication();
  const currentUserId = currentUser?.convexId ?? "";
  const args = useSignedInArgs({ conversationId });
  const messages = usePaginatedQuery(api.chat.listMessages, args, { initialNumItems: MESSAGES_PER_PAGE });
  const readMarks = useQuery(api.chat.getConversation, args);
  const sendMessage = useMutation(api.chat.sendMessage);
  const markAsRead = useMutation(api.chat.markAsRead);
  const addReaction = useMutation(api.chat.addReaction);
  const removeReaction = useMutation(api.chat.removeReaction);
  const deleteMessage = useMutation(api.chat.deleteMessage);
  const friendReadAt = friendReadMark(readMarks, currentUserId);

  const channel = useMemo<ThreadChannel>(
    () => ({
      send: (message) => sendMessage({ conversationId, ...message }),
      markAsRead: () => markAsRead({ conversationId }),
      addReaction: (messageId, emoji) => addReaction({ messageId, emoji }),
      removeReaction: (messageId, emoji) => removeReaction({ messageId, emoji }),
      deleteMessage: (messageId) => deleteMessage({ messageId }),
      canDelete: (message) => message.senderId === currentUserId,
      authorNickname: () => friend.nickname,
      tick: (message) => readTick(message, friendReadAt),
      showsSenders: false,
    }),
    [conversationId, currentUserId, friend.nickname, friendReadAt, sendMessage, markAsRead, addReaction, removeReaction, deleteMessage],
  );

  const avatar = (size: string) => (
    <UserAvatar imageUrl={friend.avatarUrl} initial={friend.nickname.charAt(0).toUpperCase()} className={size} />
  );
  return (
    <div className="flex min-h-0 flex-1 flex-col" data-testid="conversation-view">
      <ChatHeader onBack={onBack} avatar={avatar("size-8 text-sm")} title={friend.nickname} subtitle={friend.identifier ? `@${friend.identifier}` : ""} />
      <ChatThread
        messages={messages}
        channel={channel}
        currentUserId={currentUserId}
        signedIn={currentUser !== null}
        placeholder={`Message ${friend.nickname}…`}
        empty={
          <div className="flex flex-col items-center gap-2 py-10 text-center">
            {avatar("size-14 text-xl")}
            <p className="font-semibold">{friend.nickname}</p>
            <p className="text-muted text-sm">Send a message to start chatting</p>
          </div>
        }
      />
    </div>
  );
}
