import { Settings2 } from "lucide-react";
import { FriendConversationRow } from "../chat/friendsTab/FriendConversationRow";
import { useFriendCalls } from "./friendCalls";
import { friendsScreen, showFriendsList } from "./friendsScreen";
import type { Friend } from "./friendTypes";
import { ManageFriends } from "./ManageFriends";
import { byPresence } from "./presence";

/** The "Friends" section of the friends tab, online friends first, or the friend management screen. */
export function FriendsListSection({ friends }: { friends: Friend[] }) {
  const calls = useFriendCalls();
  const screen = friendsScreen((state) => state.screen);
  const show = friendsScreen((state) => state.show);

  if (screen.kind === "manage") return <ManageFriends friends={friends} calls={calls} onBack={showFriendsList} />;
  if (screen.kind !== "list") return null;
  return (
    <section aria-label="Friends">
      <div className="mb-1 flex items-center justify-between px-2">
        <h3 className="text-muted text-xs font-semibold tracking-wide uppercase">Friends ({friends.length})</h3>
        {friends.length > 0 && (
          <button
            type="button"
            aria-label="Manage Friends"
            title="Manage Friends"
            onClick={() => show({ kind: "manage" })}
            className="text-muted flex size-7 items-center justify-center rounded-lg hover:bg-zinc-100 dark:hover:bg-white/10"
          >
            <Settings2 className="size-4" aria-hidden="true" />
          </button>
        )}
      </div>
      <ul className="space-y-1">
        {byPresence(friends).map((friend) => (
          <li key={friend._id}>
            <FriendConversationRow friend={friend} />
          </li>
        ))}
      </ul>
    </section>
  );
}
