import { useMutation, usePaginatedQuery } from "convex/react";
import { useMemo } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { ChatHeader } from "../conversation/ChatHeader";
import { ChatThread, MESSAGES_PER_PAGE, type ThreadChannel } from "../conversation/ChatThread";
import type { ClubChatEntry } from "../conversation/chatTypes";
import { ClubAvatar } from "./ClubAvatar";
import { mayDeleteClubMessage, memberCountText } from "./clubChatRules";

export function ClubChatView({ club, onBack }: { club: ClubChatEntry; onBack: () => void }) {
  const { currentUser } = useCommunication();
  const currentUserId = currentUser?.convexId ?? "";
  const clubId = club._id;
  const messages = usePaginatedQuery(api.clubChat.listMessages, useSignedInArgs({ clubId }), { initialNumItems: MESSAGES_PER_PAGE });
  const sendMessage = useMutation(api.clubChat.sendMessage);
  const markAsRead = useMutation(api.clubChat.markAsRead);
  const addReaction = useMutation(api.clubChat.addReaction);
  const removeReaction = useMutation(api.clubChat.removeReaction);
  const deleteMessage = useMutation(api.clubChat.deleteMessage);

  const channel = useMemo<ThreadChannel>(
    () => ({
      send: (message) => sendMessage({ clubId, ...message }),
      markAsRead: () => markAsRead({ clubId }),
      addReaction: (messageId, emoji) => addReaction({ messageId, emoji }),
      removeReaction: (messageId, emoji) => removeReaction({ messageId, emoji }),
      deleteMessage: (messageId) => deleteMessage({ messageId }),
      canDelete: (message) => mayDeleteClubMessage(message, currentUserId, club.role),
      authorNickname: (message) => message.senderNickname ?? "Member",
      tick: () => null,
      showsSenders: true,
    }),
    [clubId, club.role, currentUserId, sendMessage, markAsRead, addReaction, removeReaction, deleteMessage],
  );

  return (
    <div className="flex min-h-0 flex-1 flex-col" data-testid="club-chat-view">
      <ChatHeader onBack={onBack} avatar={<ClubAvatar url={club.clubAvatarUrl} className="size-8" />} title={club.name} subtitle={memberCountText(club.memberCount)} />
      <ChatThread
        messages={messages}
        channel={channel}
        currentUserId={currentUserId}
        signedIn={currentUser !== null}
        placeholder={`Message ${club.name}…`}
        empty={
          <div className="flex flex-col items-center gap-2 py-10 text-center">
            <ClubAvatar url={club.clubAvatarUrl} className="size-14" />
            <p className="font-semibold">{club.name}</p>
            <p className="text-muted text-sm">Be the first to say hello to the club</p>
          </div>
        }
      />
    </div>
  );
}
