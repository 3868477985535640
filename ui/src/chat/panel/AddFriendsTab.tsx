import { AddFriendsSection } from "../../friends/FriendsPanelSections";

export function AddFriendsTab() {
  return (
    <div className="min-h-0 flex-1 overflow-y-auto p-3">
      <AddFriendsSection />
    </div>
  );
}
