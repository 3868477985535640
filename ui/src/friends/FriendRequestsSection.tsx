import { useEffect } from "react";
import { useFriendCalls } from "./friendCalls";
import { friendsScreen, showFriendsList } from "./friendsScreen";
import type { IncomingRequest } from "./friendTypes";
import { ListRowButton } from "./ListRowButton";
import { ProfileLine } from "./ProfileLine";
import { RequestDetail } from "./RequestDetail";

/** The "Requests" entries of the friends tab, or the detail of the one chosen. */
export function FriendRequestsSection({ requests }: { requests: IncomingRequest[] }) {
  const calls = useFriendCalls();
  const screen = friendsScreen((state) => state.screen);
  const show = friendsScreen((state) => state.show);
  const chosen = screen.kind === "request" ? requests.find((entry) => entry.friendshipId === screen.friendshipId) : undefined;
  const chosenGone = screen.kind === "request" && chosen === undefined;

  // A request answered elsewhere, or withdrawn, leaves no detail to show.
  useEffect(() => {
    if (chosenGone) showFriendsList();
  }, [chosenGone]);
  // The tab starts on its lists whenever it is shown again.
  useEffect(() => showFriendsList, []);

  if (chosen) return <RequestDetail request={chosen} calls={calls} onBack={showFriendsList} />;
  if (screen.kind !== "list" || requests.length === 0) return null;
  return (
    <section aria-label="Requests">
      <h3 className="text-muted mb-1 px-2 text-xs font-semibold tracking-wide uppercase">Requests ({requests.length})</h3>
      <ul className="space-y-1">
        {requests.map((request) => (
          <li key={request.friendshipId}>
            <ListRowButton onClick={() => show({ kind: "request", friendshipId: request.friendshipId })}>
              <ProfileLine user={request} />
            </ListRowButton>
          </li>
        ))}
      </ul>
    </section>
  );
}
