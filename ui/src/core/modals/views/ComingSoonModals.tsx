import { Modal } from "../../ui/Modal";
import { modalStore } from "../modalStore";

export function NotificationSettingsModal({ open }: { open: boolean }) {
  const close = modalStore((state) => state.onClose);
  return (
    <Modal open={open} onClose={close} title="Notification Settings" description="Choose what you get notified about.">
      <p className="text-muted mt-6 text-sm">Notification settings are coming soon.</p>
    </Modal>
  );
}
