import { FloatingChat } from "./floating/FloatingChat";
import { NewMessageToast } from "./toast/NewMessageToast";

/** The chat pieces that stay over every page, whatever dialog is open. */
export function ChatOverlays() {
  return (
    <>
      <FloatingChat />
      <NewMessageToast />
    </>
  );
}
