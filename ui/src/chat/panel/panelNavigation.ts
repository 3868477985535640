import { create } from "zustand";
import type { ChatFriend } from "../conversation/chatTypes";

export const PANEL_TABS = ["profile", "friends", "clubs", "addFriends"] as const;
export type PanelTab = (typeof PANEL_TABS)[number];

export type ProfileScreen = "main" | "settings" | "blocked";

export type FriendsView =
  | { kind: "list" }
  | { kind: "opening"; friend: ChatFriend }
  | { kind: "conversation"; conversationId: string; friend: ChatFriend };

export type ClubsView = { kind: "list" } | { kind: "chat"; clubId: string };

interface PanelNavigation {
  tab: PanelTab;
  /** +1 when the last switch moved to a tab on the right, -1 otherwise: the content slides that way. */
  direction: 1 | -1;
  profileScreen: ProfileScreen;
  friendsView: FriendsView;
  clubsView: ClubsView;
  showTab: (tab: PanelTab) => void;
  showProfileScreen: (screen: ProfileScreen) => void;
  showFriendsView: (view: FriendsView) => void;
  showClubsView: (view: ClubsView) => void;
  reset: () => void;
}

const START = {
  tab: "profile" as PanelTab,
  direction: 1 as const,
  profileScreen: "main" as ProfileScreen,
  friendsView: { kind: "list" } as FriendsView,
  clubsView: { kind: "list" } as ClubsView,
};

/** Where the communication panel is; in memory only, and back at the start whenever the panel closes. */
export const panelNavigation = create<PanelNavigation>()((set, get) => ({
  ...START,
  showTab: (tab) => {
    const from = PANEL_TABS.indexOf(get().tab);
    set({ tab, direction: PANEL_TABS.indexOf(tab) > from ? 1 : -1 });
  },
  showProfileScreen: (profileScreen) => set({ profileScreen }),
  showFriendsView: (friendsView) => set({ friendsView }),
  showClubsView: (clubsView) => set({ clubsView }),
  reset: () => set(START),
}));
