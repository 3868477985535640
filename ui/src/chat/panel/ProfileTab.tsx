import { ChevronRight, Settings, ShieldOff } from "lucide-react";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { BlockedUsersSection } from "../../friends/FriendsPanelSections";
import { PresenceControls } from "../presence/PresenceControls";
import { PresenceDot } from "../presence/PresenceDot";
import type { Presence } from "../presence/usePresenceController";
import { CommunicationSettings } from "../settings/CommunicationSettings";
import { panelNavigation } from "./panelNavigation";
import { ProfileAvatar } from "./ProfileAvatar";
import { SubScreen } from "./SubScreen";

export function ProfileTab({ presence }: { presence: Presence }) {
  const { currentUser } = useCommunication();
  const screen = panelNavigation((state) => state.profileScreen);
  const showProfileScreen = panelNavigation((state) => state.showProfileScreen);
  const back = () => showProfileScreen("main");

  if (screen === "settings") {
    return (
      <SubScreen title="Communication Settings" onBack={back}>
        <CommunicationSettings />
      </SubScreen>
    );
  }
  if (screen === "blocked") {
    return (
      <SubScreen title="Blocked Users" onBack={back}>
        <BlockedUsersSection />
      </SubScreen>
    );
  }

  const entryClass =
    "flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-left text-sm font-medium hover:bg-zinc-100 dark:hover:bg-white/5";
  return (
    <div className="min-h-0 flex-1 space-y-5 overflow-y-auto p-4">
      <div className="flex items-center gap-3">
        <span className="relative">
          <ProfileAvatar className="size-14 text-xl" />
          <PresenceDot status={presence.status} className="absolute right-0 bottom-0 size-4" />
        </span>
        <p className="truncate text-lg font-semibold">{currentUser?.nickname || currentUser?.email || "Unknown"}</p>
      </div>
      <PresenceControls presence={presence} />
      <div className="space-y-1 border-t border-zinc-200 pt-3 dark:border-white/10">
        <button type="button" className={entryClass} onClick={() => showProfileScreen("settings")}>
          <Settings className="size-4" />
          <span className="flex-1">Communication Settings</span>
          <ChevronRight className="size-4 text-zinc-400" />
        </button>
        <button type="button" className={entryClass} onClick={() => showProfileScreen("blocked")}>
          <ShieldOff className="size-4" />
          <span className="flex-1">Blocked Users</span>
          <ChevronRight className="size-4 text-zinc-400" />
        </button>
      </div>
    </div>
  );
}
