import { policySiteUrl } from "../../config/endpoints";
import { Modal } from "../../ui/Modal";
import { modalStore } from "../modalStore";

const POLICIES = {
  Privacy: { title: "Privacy Policy", path: "/en/privacy" },
  Terms: { title: "Terms of Service", path: "/en/term" },
} as const;

/** The authentication site's privacy policy or terms page, in a frame. */
export function PolicyModal({ policy }: { policy: keyof typeof POLICIES }) {
  const close = modalStore((state) => state.onClose);
  const { title, path } = POLICIES[policy];
  return (
    <Modal open onClose={close} title={title} className="max-w-3xl">
      <iframe
        title={title}
        src={`${policySiteUrl.replace(/\/+$/, "")}${path}`}
        className="mt-4 h-[70vh] w-full rounded-xl border border-zinc-200 bg-white dark:border-white/10"
      />
    </Modal>
  );
}
