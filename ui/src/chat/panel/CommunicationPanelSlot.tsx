import { useEffect } from "react";
import { modalStore } from "../../core/modals/modalStore";
import { sessionStore } from "../../core/session/sessionStore";
import { CommunicationPanel } from "./CommunicationPanel";

/**
 * The panel as the modal host mounts it: for a signed-in user only. Signing out while it is open also
 * closes the dialog state, which would otherwise keep the page locked behind a panel no longer shown.
 */
export function CommunicationPanelSlot({ open }: { open: boolean }) {
  const signedIn = sessionStore((state) => state.user !== null);
  useEffect(() => {
    if (open && !signedIn) modalStore.getState().onClose();
  }, [open, signedIn]);
  return signedIn ? <CommunicationPanel open={open} /> : null;
}
