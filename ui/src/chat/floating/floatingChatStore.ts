import { create } from "zustand";
import type { ChatFriend } from "../conversation/chatTypes";

interface FloatingChat {
  floatingConvId: string | null;
  floatingFriend: ChatFriend | null;
  openFloating: (conversationId: string, friend: ChatFriend) => void;
  closeFloating: () => void;
}

/** The conversation the small floating window shows, if any; in memory only. */
export const floatingChatStore = create<FloatingChat>()((set) => ({
  floatingConvId: null,
  floatingFriend: null,
  openFloating: (floatingConvId, floatingFriend) => set({ floatingConvId, floatingFriend }),
  closeFloating: () => set({ floatingConvId: null, floatingFriend: null }),
}));
