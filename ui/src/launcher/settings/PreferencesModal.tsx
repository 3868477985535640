import { useState } from "react";
import { isNativeHost } from "../../core/host/nativeHost";
import { modalStore } from "../../core/modals/modalStore";
import { Modal } from "../../core/ui/Modal";
import { LauncherSettingsForm } from "./LauncherSettingsForm";

/** "Preferences": the launcher's download settings. Stays mounted so that it can animate closed. */
export function PreferencesModal({ open }: { open: boolean }) {
  const close = modalStore((state) => state.onClose);
  // Each opening starts from the stored settings, not from what was typed and left last time.
  const [visit, setVisit] = useState(0);
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setVisit((count) => count + 1);
  }
  return (
    <Modal open={open} onClose={close} title="Preferences" description="Manage your privacy and communication.">
      {isNativeHost() ? (
        <LauncherSettingsForm key={visit} onDone={close} />
      ) : (
        <p className="text-muted mt-6 text-sm">Download settings are available in the desktop app.</p>
      )}
    </Modal>
  );
}
