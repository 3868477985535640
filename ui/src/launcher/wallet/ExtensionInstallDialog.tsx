import { Puzzle } from "lucide-react";
import { openExternal } from "../../core/host/openExternal";
import { modalStore } from "../../core/modals/modalStore";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { extensionStoreUrl } from "./extensionStoreUrl";

const STEPS = [
  "Add Talvo Wallet to your browser",
  "Reload this page after installation",
  "Connect and start using Web3 features",
];

/** "ExtensionInstall": where to get the Talvo Wallet extension. */
export function ExtensionInstallDialog() {
  const close = modalStore((state) => state.onClose);
  return (
    <Modal
      open
      onClose={close}
      title="Wallet Extension Required"
      description="Install the Talvo Wallet browser extension to access Web3 features."
    >
      <ol className="mt-5 grid gap-3">
        {STEPS.map((step, index) => (
          <li key={step} className="flex items-center gap-3 text-sm">
            <span className="bg-brand-100 text-brand-700 dark:bg-brand-900/60 dark:text-brand-300 flex size-7 shrink-0 items-center justify-center rounded-full text-xs font-semibold">
              {index + 1}
            </span>
            {step}
          </li>
        ))}
      </ol>
      <Button size="lg" className="mt-6 w-full" onClick={() => void openExternal(extensionStoreUrl())}>
        <Puzzle className="size-5" />
        Add to Chrome — It's Free
      </Button>
      <p className="text-muted mt-3 text-center text-xs">Refresh this page after installation to connect</p>
    </Modal>
  );
}
