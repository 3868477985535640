import { Suspense } from "react";
import { ChatOverlays } from "../../chat/ChatOverlays";
import { SignedInOnly } from "../../chat/SignedInOnly";
import { MODAL_VIEWS, PERSISTENT_MODAL_VIEWS } from "./modalRegistry";
import type { ModalName } from "./modalNames";
import { modalStore } from "./modalStore";
import { useBodyScrollLock } from "./useBodyScrollLock";

/**
 * Mounted once after the main area: shows the open dialog and locks page scrolling meanwhile, and keeps
 * the chat overlays (new-message toast, floating conversation) over every page.
 */
export function ModalHost() {
  const openName = modalStore((state) => state.modalState?.type ?? null);
  useBodyScrollLock(openName !== null);

  const OpenView = openName ? MODAL_VIEWS[openName] : undefined;
  return (
    <>
      {Object.entries(PERSISTENT_MODAL_VIEWS).map(([name, View]) => (
        <View key={name} open={openName === (name as ModalName)} />
      ))}
      <SignedInOnly>
        <ChatOverlays />
      </SignedInOnly>
      {OpenView && (
        <Suspense fallback={null}>
          <OpenView key={openName} />
        </Suspense>
      )}
    </>
  );
}
