import { Ban, UserMinus } from "lucide-react";
import { useState, type ReactNode } from "react";
import { BackLink } from "./BackLink";
import { ConfirmBox } from "./ConfirmBox";
import { quietly, type FriendCalls } from "./friendCalls";
import type { Friend } from "./friendTypes";
import { ProfileLine } from "./ProfileLine";

type Pending = { friend: Friend; step: "remove" | "block" };

/** Remove or block friends, each after a confirmation under its row. */
export function ManageFriends({ friends, calls, onBack }: { friends: Friend[]; calls: FriendCalls; onBack: () => void }) {
  const [pending, setPending] = useState<Pending | null>(null);

  const confirm = ({ friend, step }: Pending) => {
    quietly(
      step === "remove"
        ? calls.removeFriend({ friendshipId: friend.friendshipId })
        : calls.blockUser({ targetProfileId: friend._id }),
    );
    setPending(null);
    // With the last friend gone there is nothing left to manage.
    if (friends.length <= 1) onBack();
  };

  return (
    <div>
      <BackLink label="Manage Friends" onBack={onBack} />
      <ul className="space-y-1">
        {friends.map((friend) => (
          <li key={friend._id} className="rounded-xl p-2">
            <ProfileLine
              user={friend}
              trailing={
                <span className="flex shrink-0 gap-1">
                  <IconButton label="Remove friend" onClick={() => setPending({ friend, step: "remove" })}>
                    <UserMinus className="size-4" aria-hidden="true" />
                  </IconButton>
                  <IconButton label="Block user" onClick={() => setPending({ friend, step: "block" })}>
                    <Ban className="size-4" aria-hidden="true" />
                  </IconButton>
                </span>
              }
            />
            {pending?.friend._id === friend._id && (
              <ConfirmBox
                message={
                  pending.step === "remove"
                    ? `Remove @${friend.identifier} from your friends?`
                    : `Block @${friend.identifier}? This removes the friendship and prevents future contact.`
                }
                confirmLabel={pending.step === "remove" ? "Remove" : "Block"}
                onConfirm={() => confirm(pending)}
                onCancel={() => setPending(null)}
              />
            )}
          </li>
        ))}
      </ul>
    </div>
  );
}

function IconButton({ label, onClick, children }: { label: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={onClick}
      className="text-muted flex size-8 items-center justify-center rounded-lg hover:bg-zinc-100 hover:text-red-600 dark:hover:bg-white/10"
    >
      {children}
    </button>
  );
}
