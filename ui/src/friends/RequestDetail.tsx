import { useState } from "react";
import { Button } from "../core/ui/Button";
import { BackLink } from "./BackLink";
import { ConfirmBox } from "./ConfirmBox";
import { DangerButton } from "./DangerButton";
import type { FriendCalls } from "./friendCalls";
import type { IncomingRequest } from "./friendTypes";
import { ProfileLine } from "./ProfileLine";

/** One incoming request: accept, deny, or deny and block; a successful answer returns to the list. */
export function RequestDetail({ request, calls, onBack }: { request: IncomingRequest; calls: FriendCalls; onBack: () => void }) {
  const [confirming, setConfirming] = useState(false);
  const args = { friendshipId: request.friendshipId };

  // A failed answer leaves the screen as it is: the live request list still shows the request.
  const answer = (call: (a: typeof args) => Promise<unknown>) => {
    call(args).then(onBack, () => undefined);
  };

  return (
    <div>
      <BackLink label="Friend Requests" onBack={onBack} />
      <ProfileLine user={request} large />
      <p className="text-muted mt-3 text-sm">Wants to connect</p>
      <div className="mt-4 flex flex-wrap gap-2">
        <Button size="sm" onClick={() => answer(calls.acceptRequest)}>
          Accept
        </Button>
        <Button size="sm" variant="outline" onClick={() => answer(calls.denyRequest)}>
          Deny
        </Button>
        <DangerButton onClick={() => setConfirming(true)}>
          Deny & Block
        </DangerButton>
      </div>
      {confirming && (
        <ConfirmBox
          message={`Block @${request.identifier}? They won't be able to send you requests in future.`}
          confirmLabel="Confirm Block"
          onConfirm={() => {
            setConfirming(false);
            answer(calls.denyAndBlock);
          }}
          onCancel={() => setConfirming(false)}
        />
      )}
    </div>
  );
}
