import { usePaginatedQuery } from "convex/react";
import { useState } from "react";
import { api } from "../core/backend/api";
import { useSignedInArgs } from "../core/backend/useSignedInArgs";
import { InfiniteListSentinel } from "../core/backend/InfiniteListSentinel";
import { Button } from "../core/ui/Button";
import { BackLink } from "./BackLink";
import { quietly, useFriendCalls } from "./friendCalls";
import type { BlockedUser } from "./friendTypes";
import { ListRowButton } from "./ListRowButton";
import { ProfileLine } from "./ProfileLine";

export const BLOCKED_PAGE_SIZE = 20;
const LOAD_AHEAD_PX = 120;

/** The users the signed-in user blocked, newest first, paged as the list scrolls; each can be unblocked. */
export function BlockedUsersSection() {
  const { results, status, loadMore } = usePaginatedQuery(api.friends.listBlockedUsers, useSignedInArgs({}), {
    initialNumItems: BLOCKED_PAGE_SIZE,
  });
  const [chosen, setChosen] = useState<BlockedUser | null>(null);

  if (chosen) return <BlockedUserDetail user={chosen} onBack={() => setChosen(null)} />;
  if (status === "LoadingFirstPage") return <p className="text-muted text-sm">Loading…</p>;
  if (results.length === 0) {
    return (
      <div className="py-8 text-center">
        <p className="font-semibold">No blocked users</p>
        <p className="text-muted mt-1 text-sm">Users you block will appear here</p>
      </div>
    );
  }
  return (
    <div>
      <ul className="space-y-1">
        {results.map((user) => (
          <li key={user._id}>
            <ListRowButton onClick={() => setChosen(user)}>
              <ProfileLine user={user} trailing={<span className="text-muted shrink-0 text-xs">Blocked</span>} />
            </ListRowButton>
          </li>
        ))}
      </ul>
      <InfiniteListSentinel status={status} loadMore={loadMore} pageSize={BLOCKED_PAGE_SIZE} marginPx={LOAD_AHEAD_PX} />
      {status === "LoadingMore" && <p className="text-muted py-2 text-center text-sm">Loading more…</p>}
    </div>
  );
}

function BlockedUserDetail({ user, onBack }: { user: BlockedUser; onBack: () => void }) {
  const { unblockUser } = useFriendCalls();
  const unblock = () => {
    const pending = unblockUser({ targetProfileId: user._id }).then(onBack);
    // A failed unblock keeps the detail: the user is still blocked.
    quietly(pending);
  };
  return (
    <div>
      <BackLink label="Blocked users" onBack={onBack} />
      <ProfileLine user={user} large />
      <p className="text-muted mt-3 text-sm">Blocked</p>
      <Button className="mt-4" size="sm" variant="outline" onClick={unblock}>
        Unblock
      </Button>
    </div>
  );
}
