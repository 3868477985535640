import { useState } from "react";
import { Button } from "../core/ui/Button";
import { FieldError } from "../core/ui/TextField";
import { backendMessage } from "../community/model/backendMessage";
import { BackLink } from "./BackLink";
import { ConfirmBox } from "./ConfirmBox";
import { DangerButton } from "./DangerButton";
import { quietly, type FriendCalls } from "./friendCalls";
import { displayName, type UserSummary } from "./friendTypes";
import { ProfileLine } from "./ProfileLine";
import { ADD_FRIEND, blockLabel, confirmBlock, DETAIL_ACTIONS, STATUS_LABEL, type DetailAction } from "./searchDetailActions";

const SEND_FAILED = "Could not send friend request. Please try again.";

/**
 * A user chosen from the search. Only a failed "Add Friend" is reported; other outcomes show in the
 * live search result. The parent keys this screen by user, so choosing another user starts afresh.
 */
export function SearchUserDetail({ user, calls, onBack }: { user: UserSummary; calls: FriendCalls; onBack: () => void }) {
  const [confirming, setConfirming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const status = user.relationship.status;
  const label = STATUS_LABEL[status];
  const block = blockLabel(status);

  const perform = (action: DetailAction) => {
    const pending = action.run(calls, user);
    if (pending === null) return;
    if (action.label !== ADD_FRIEND) return quietly(pending);
    setError(null);
    pending.catch((failure: unknown) => setError(backendMessage(failure) ?? SEND_FAILED));
  };

  const onConfirmBlock = () => {
    setConfirming(false);
    const pending = confirmBlock(calls, user);
    if (pending !== null) quietly(pending);
  };

  return (
    <div>
      <BackLink label="Search results" onBack={onBack} />
      <ProfileLine user={user} large />
      {label && <p className="text-muted mt-3 text-sm">{label}</p>}
      {status === "pending_sent" && <p className="mt-3 text-sm">Request sent</p>}
      {status === "pending_received" && <p className="mt-3 text-sm">{displayName(user)} sent you a friend request</p>}
      <div className="mt-4 flex flex-wrap gap-2">
        {DETAIL_ACTIONS[status].map((action) => (
          <Button key={action.label} size="sm" variant={action.variant} onClick={() => perform(action)}>
            {action.label}
          </Button>
        ))}
        {block && (
          <DangerButton onClick={() => setConfirming(true)}>
            {block}
          </DangerButton>
        )}
      </div>
      {confirming && (
        <ConfirmBox
          message={`Blocking @${user.identifier} will remove any friendship and prevent them from sending you requests.`}
          confirmLabel="Confirm Block"
          onConfirm={onConfirmBlock}
          onCancel={() => setConfirming(false)}
        />
      )}
      <FieldError message={error ?? undefined} />
    </div>
  );
}
