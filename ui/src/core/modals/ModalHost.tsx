import { Suspense } from "react";
import { MODAL_VIEWS, PERSISTENT_MODAL_VIEWS } from "./modalRegistry";
import type { ModalName } from "./modalNames";
import { modalStore } from "./modalStore";
import { useBodyScrollLock } from "./useBodyScrollLock";

/** Mounted once after the main area: shows the open dialog and locks page scrolling meanwhile. */
export function ModalHost() {
  const openName = modalStore((state) => state.modalState?.type ?? null);
  useBodyScrollLock(openName !== null);

  const OpenView = openName ? MODAL_VIEWS[openName] : undefined;
  return (
    <>
      {Object.entries(PERSISTENT_MODAL_VIEWS).map(([name, View]) => (
        <View key={name} open={openName === (name as ModalName)} />
      ))}
      {OpenView && (
        <Suspense fallback={null}>
          <OpenView key={openName} />
        </Suspense>
      )}
    </>
  );
}
