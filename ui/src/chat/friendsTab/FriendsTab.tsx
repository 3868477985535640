import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { Button } from "../../core/ui/Button";
import { FriendRequestsSection, FriendsListSection, type FriendRequestEntry } from "../../friends/FriendsPanelSections";
import type { FriendEntry } from "../conversation/chatTypes";
import { DirectConversationView } from "../conversation/DirectConversationView";
import { panelNavigation } from "../panel/panelNavigation";

export function FriendsTab() {
  const view = panelNavigation((state) => state.friendsView);
  const showFriendsView = panelNavigation((state) => state.showFriendsView);

  if (view.kind === "opening") return <p className="text-muted p-6 text-center text-sm">Opening chat…</p>;
  if (view.kind === "conversation") {
    return (
      <DirectConversationView
        conversationId={view.conversationId}
        friend={view.friend}
        onBack={() => showFriendsView({ kind: "list" })}
      />
    );
  }
  return <FriendsList />;
}

function FriendsList() {
  const signedInArgs = useSignedInArgs({});
  const requests = useQuery(api.friends.listIncomingRequests, signedInArgs) as FriendRequestEntry[] | undefined;
  const friends = useQuery(api.friends.listFriends, signedInArgs) as FriendEntry[] | undefined;
  // Loaded beside the friends so that each row's last message is there when the list shows.
  useQuery(api.chat.listConversations, signedInArgs);
  const showTab = panelNavigation((state) => state.showTab);

  if (requests === undefined || friends === undefined) return <p className="text-muted p-6 text-center text-sm">Loading…</p>;
  if (requests.length === 0 && friends.length === 0) {
    return (
      <div className="space-y-3 p-6 text-center">
        <p className="font-semibold">No friends yet</p>
        <p className="text-muted text-sm">Add friends to play games together, send messages, and stay connected across the platform.</p>
        <Button size="sm" onClick={() => showTab("addFriends")}>
          Add Friends
        </Button>
      </div>
    );
  }
  return (
    <div className="min-h-0 flex-1 space-y-4 overflow-y-auto p-2">
      <FriendRequestsSection requests={requests} />
      <FriendsListSection friends={friends} />
    </div>
  );
}
