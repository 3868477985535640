import { Modal } from "../../ui/Modal";
import { modalStore } from "../modalStore";

export function ContactModal() {
  const close = modalStore((state) => state.onClose);
  return (
    <Modal open onClose={close} title="Contact" hideTitle>
      <p className="pt-2">contact</p>
    </Modal>
  );
}
