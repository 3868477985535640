// What the user detail opened from the search offers for each relationship, and the call each makes.
import type { RelationshipStatus } from "../community/authorInfo/authorTypes";
import type { FriendCalls } from "./friendCalls";
import type { UserSummary } from "./friendTypes";

export interface DetailAction {
  label: string;
  variant: "primary" | "outline";
  /** Null when there is nothing to call: a request or friendship without its id. */
  run: (calls: FriendCalls, user: UserSummary) => Promise<unknown> | null;
}

type ByFriendship = (calls: FriendCalls) => (args: { friendshipId: string }) => Promise<unknown>;

const onFriendship = (pick: ByFriendship) => (calls: FriendCalls, user: UserSummary) => {
  const friendshipId = user.relationship.friendshipId;
  return friendshipId ? pick(calls)({ friendshipId }) : null;
};

export const ADD_FRIEND = "Add Friend";

export const DETAIL_ACTIONS: Record<RelationshipStatus, DetailAction[]> = {
  none: [{ label: ADD_FRIEND, variant: "primary", run: (calls, user) => calls.sendRequest({ recipientId: user._id }) }],
  pending_sent: [{ label: "Cancel Request", variant: "outline", run: onFriendship((calls) => calls.cancelRequest) }],
  pending_received: [
    { label: "Accept", variant: "primary", run: onFriendship((calls) => calls.acceptRequest) },
    { label: "Deny", variant: "outline", run: onFriendship((calls) => calls.denyRequest) },
  ],
  friends: [{ label: "Remove Friend", variant: "outline", run: onFriendship((calls) => calls.removeFriend) }],
  blocked: [{ label: "Unblock", variant: "outline", run: (calls, user) => calls.unblockUser({ targetProfileId: user._id }) }],
};

/** The label of the blocking step, or null where the user is blocked already. */
export function blockLabel(status: RelationshipStatus): string | null {
  if (status === "blocked") return null;
  return status === "pending_received" ? "Deny & Block" : "Block";
}

/** Blocking someone who asked to be friends denies their request and blocks in one step. */
export function confirmBlock(calls: FriendCalls, user: UserSummary): Promise<unknown> | null {
  if (user.relationship.status === "pending_received") {
    const friendshipId = user.relationship.friendshipId;
    return friendshipId ? calls.denyAndBlock({ friendshipId }) : null;
  }
  return calls.blockUser({ targetProfileId: user._id });
}

export const STATUS_LABEL: Record<RelationshipStatus, string | null> = {
  none: null,
  pending_sent: "Pending",
  pending_received: "Wants to connect",
  friends: "Friends",
  blocked: "Blocked",
};

/** The badge beside a search result; a request from them shows an empty badge. */
export const SEARCH_BADGE: Record<RelationshipStatus, string | null> = {
  none: null,
  pending_sent: "Pending",
  pending_received: "",
  friends: "Friends",
  blocked: "Blocked",
};
