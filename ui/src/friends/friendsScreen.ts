import { create } from "zustand";

/** Which screen the friends tab shows: its lists, one request's detail, or friend management. */
export type FriendsScreen = { kind: "list" } | { kind: "request"; friendshipId: string } | { kind: "manage" };

interface FriendsScreenState {
  screen: FriendsScreen;
  show: (screen: FriendsScreen) => void;
}

/** Shared by the tab's sections, since a detail screen replaces both; in memory only. */
export const friendsScreen = create<FriendsScreenState>()((set) => ({
  screen: { kind: "list" },
  show: (screen) => set({ screen }),
}));

export const showFriendsList = () => friendsScreen.getState().show({ kind: "list" });
