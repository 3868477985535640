import { useMutation } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { FieldError } from "../../core/ui/TextField";
import { backendMessage } from "../model/backendMessage";
import type { AuthorCard } from "./authorTypes";
import { FRIEND_ACTIONS, type FriendAction, type FriendCalls } from "./friendActions";

const FAILED = "Something went wrong. Please try again.";

/** The friend buttons for the card's relationship; one action runs at a time. */
export function AuthorFriendActions({ card }: { card: AuthorCard }) {
  const calls: FriendCalls = {
    sendRequest: useMutation(api.friends.sendRequest),
    cancelRequest: useMutation(api.friends.cancelRequest),
    acceptRequest: useMutation(api.friends.acceptRequest),
    denyRequest: useMutation(api.friends.denyRequest),
    removeFriend: useMutation(api.friends.removeFriend),
    blockUser: useMutation(api.friends.blockUser),
    unblockUser: useMutation(api.friends.unblockUser),
  };
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const perform = async (action: FriendAction) => {
    const pending = action.run(calls, card);
    if (pending === null) return;
    setBusy(true);
    setError(null);
    try {
      await pending;
    } catch (failure) {
      setError(backendMessage(failure) ?? FAILED);
    } finally {
      setBusy(false);
    }
  };

  const status = card.relationship.status;
  return (
    <div className="mt-4">
      <div className="flex flex-wrap items-center gap-2">
        {status === "pending_sent" && <span className="text-muted text-sm">Request sent</span>}
        {FRIEND_ACTIONS[status].map((action) => (
          <Button key={action.label} size="sm" variant={action.variant} disabled={busy} onClick={() => void perform(action)}>
            {action.label}
          </Button>
        ))}
      </div>
      <FieldError message={error ?? undefined} />
    </div>
  );
}
