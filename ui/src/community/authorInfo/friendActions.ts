// The friend actions the author card offers for each relationship, and the backend call each makes.
import type { AuthorCard, RelationshipStatus } from "./authorTypes";

type ById = { friendshipId: string };
type ByProfile = { targetProfileId: string };

/** The friend mutations the card may call. */
export interface FriendCalls {
  sendRequest: (args: { recipientId: string }) => Promise<unknown>;
  cancelRequest: (args: ById) => Promise<unknown>;
  acceptRequest: (args: ById) => Promise<unknown>;
  denyRequest: (args: ById) => Promise<unknown>;
  removeFriend: (args: ById) => Promise<unknown>;
  blockUser: (args: ByProfile) => Promise<unknown>;
  unblockUser: (args: ByProfile) => Promise<unknown>;
}

export interface FriendAction {
  label: string;
  variant: "primary" | "secondary" | "outline";
  /** Null when there is nothing to call: a request or friendship without its id. */
  run: (calls: FriendCalls, card: AuthorCard) => Promise<unknown> | null;
}

const onFriendship =
  (call: (calls: FriendCalls) => (args: ById) => Promise<unknown>) =>
  (calls: FriendCalls, card: AuthorCard) => {
    const friendshipId = card.relationship.friendshipId;
    return friendshipId ? call(calls)({ friendshipId }) : null;
  };

export const FRIEND_ACTIONS: Record<RelationshipStatus, FriendAction[]> = {
  none: [{ label: "Add Friend", variant: "primary", run: (calls, card) => calls.sendRequest({ recipientId: card.id }) }],
  pending_sent: [{ label: "Cancel Request", variant: "outline", run: onFriendship((calls) => calls.cancelRequest) }],
  pending_received: [
    { label: "Accept Request", variant: "primary", run: onFriendship((calls) => calls.acceptRequest) },
    { label: "Deny", variant: "outline", run: onFriendship((calls) => calls.denyRequest) },
  ],
  friends: [
    { label: "Remove from Friend", variant: "outline", run: onFriendship((calls) => calls.removeFriend) },
    { label: "Block", variant: "secondary", run: (calls, card) => calls.blockUser({ targetProfileId: card.id }) },
  ],
  blocked: [{ label: "Unblock", variant: "outline", run: (calls, card) => calls.unblockUser({ targetProfileId: card.id }) }],
};
