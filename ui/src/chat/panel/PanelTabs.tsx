import { UserPlus, Users } from "lucide-react";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { cn } from "../../core/ui/cn";
import { PresenceDot } from "../presence/PresenceDot";
import type { PresenceStatus } from "../presence/presenceController";
import { ProfileAvatar } from "./ProfileAvatar";
import { panelNavigation, type PanelTab } from "./panelNavigation";

const TAB_LABELS: Record<PanelTab, string> = {
  profile: "Profile",
  friends: "Friends",
  clubs: "Clubs",
  addFriends: "Add Friends",
};

/** The four tab icons along the top of the panel. */
export function PanelTabs({ status }: { status: PresenceStatus }) {
  const { clubIcon } = useCommunication();
  const active = panelNavigation((state) => state.tab);
  const showTab = panelNavigation((state) => state.showTab);

  const icon = (tab: PanelTab) => {
    switch (tab) {
      case "profile":
        return (
          <span className="relative">
            <ProfileAvatar className="size-7 text-xs" />
            <PresenceDot status={status} className="absolute -right-0.5 -bottom-0.5" />
          </span>
        );
      case "friends":
        return <Users className="size-5" />;
      case "clubs":
        return <img src={clubIcon} alt="" className="size-6 rounded-md object-cover" />;
      case "addFriends":
        return <UserPlus className="size-5" />;
    }
  };

  return (
    <div role="tablist" aria-label="Communication" className="flex items-center gap-1 border-b border-zinc-200 p-2 dark:border-white/10">
      {(Object.keys(TAB_LABELS) as PanelTab[]).map((tab) => (
        <button
          key={tab}
          type="button"
          role="tab"
          aria-selected={tab === active}
          aria-label={TAB_LABELS[tab]}
          title={TAB_LABELS[tab]}
          onClick={() => showTab(tab)}
          className={cn(
            "flex size-10 items-center justify-center rounded-xl text-zinc-500 transition-colors hover:bg-zinc-100 dark:text-zinc-400 dark:hover:bg-white/10",
            tab === active && "bg-zinc-100 text-zinc-900 dark:bg-white/10 dark:text-white",
          )}
        >
          {icon(tab)}
        </button>
      ))}
    </div>
  );
}
