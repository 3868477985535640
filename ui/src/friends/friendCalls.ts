// The friend mutations the panel screens call, as one object so that screens and tests share its shape.
import { useMutation } from "convex/react";
import { api } from "../core/backend/api";

export function useFriendCalls() {
  return {
    sendRequest: useMutation(api.friends.sendRequest),
    cancelRequest: useMutation(api.friends.cancelRequest),
    acceptRequest: useMutation(api.friends.acceptRequest),
    denyRequest: useMutation(api.friends.denyRequest),
    denyAndBlock: useMutation(api.friends.denyAndBlock),
    removeFriend: useMutation(api.friends.removeFriend),
    blockUser: useMutation(api.friends.blockUser),
    unblockUser: useMutation(api.friends.unblockUser),
  };
}

export type FriendCalls = ReturnType<typeof useFriendCalls>;

/**
 * Runs a panel action whose failure the screen does not report: the live lists keep showing the
 * unchanged state, which is the answer the user sees.
 */
export function quietly(pending: Promise<unknown>): void {
  pending.catch(() => undefined);
}
