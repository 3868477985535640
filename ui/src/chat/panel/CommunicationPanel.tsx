import { X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useEffect, useRef } from "react";
import { modalStore } from "../../core/modals/modalStore";
import { useCommunication } from "../../core/providers/CommunicationProvider";
import { ClubsTab } from "../clubs/ClubsTab";
import { FriendsTab } from "../friendsTab/FriendsTab";
import { usePresenceController } from "../presence/usePresenceController";
import { usePressOutside } from "../shared/usePressOutside";
import { AddFriendsTab } from "./AddFriendsTab";
import { PanelTabs } from "./PanelTabs";
import { panelNavigation } from "./panelNavigation";
import { ProfileTab } from "./ProfileTab";

/**
 * The drawer of direct and club chat, friends and presence. It stays mounted while hidden so that it
 * can slide out; its navigation starts again at the profile tab on every opening.
 */
export function CommunicationPanel({ open }: { open: boolean }) {
  const { currentUser } = useCommunication();
  const visible = open && currentUser !== null;
  const presence = usePresenceController(visible);
  const tab = panelNavigation((state) => state.tab);
  const direction = panelNavigation((state) => state.direction);
  const panelRef = useRef<HTMLElement>(null);

  useEffect(() => {
    if (!visible) panelNavigation.getState().reset();
  }, [visible]);

  usePressOutside(panelRef, visible, (target) => {
    if (!keepsPanelOpen(target)) modalStore.getState().onClose();
  });

  return (
    <AnimatePresence>
      {visible && (
        <motion.aside
          ref={panelRef}
          role="dialog"
          aria-label="Communication"
          data-testid="communication-panel"
          className="fixed inset-y-0 right-0 z-50 flex w-96 max-w-[100vw] flex-col bg-white shadow-2xl dark:bg-zinc-950"
          initial={{ x: "100%" }}
          animate={{ x: 0 }}
          exit={{ x: "100%" }}
          transition={{ type: "tween", duration: 0.2 }}
        >
          <div className="flex items-center">
            <div className="flex-1">
              <PanelTabs status={presence.status} />
            </div>
            <button
              type="button"
              aria-label="Close"
              onClick={() => modalStore.getState().onClose()}
              className="mr-2 rounded-lg p-2 text-zinc-500 hover:bg-zinc-100 dark:hover:bg-white/10"
            >
              <X className="size-5" />
            </button>
          </div>
          <AnimatePresence mode="wait" initial={false} custom={direction}>
            <motion.div
              key={tab}
              className="flex min-h-0 flex-1 flex-col"
              custom={direction}
              initial={{ x: direction * 40, opacity: 0 }}
              animate={{ x: 0, opacity: 1 }}
              exit={{ x: direction * -40, opacity: 0 }}
              transition={{ duration: 0.15 }}
            >
              {tab === "profile" && <ProfileTab presence={presence} />}
              {tab === "friends" && <FriendsTab />}
              {tab === "clubs" && <ClubsTab />}
              {tab === "addFriends" && <AddFriendsTab />}
            </motion.div>
          </AnimatePresence>
        </motion.aside>
      )}
    </AnimatePresence>
  );
}

/** Presses on the header's chat button and on the chat overlays leave the panel as it is. */
function keepsPanelOpen(target: Element): boolean {
  return target.closest("[data-keeps-chat-panel]") !== null;
}
