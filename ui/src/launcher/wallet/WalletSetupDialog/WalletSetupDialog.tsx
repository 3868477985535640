import { useEffect, useRef, useState } from "react";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { Modal } from "../../../core/ui/Modal";
import { FieldError } from "../../../core/ui/TextField";
import type { CreatedWallet } from "../embeddedWalletCommands";
import { useEmbeddedWallet } from "../useEmbeddedWallet";
import { BackupStep } from "./BackupStep";
import { PasswordStep } from "./PasswordStep";
import { StepDots } from "./StepDots";
import { WalletStep } from "./WalletStep";

type SetupStep = "password" | "wallet" | "backup";

const STEPS: readonly SetupStep[] = ["password", "wallet", "backup"];

const HEADINGS: Record<SetupStep, { title: string; subtitle: string }> = {
  password: { title: "Set Wallet Password", subtitle: "You'll use this to access your wallet" },
  wallet: { title: "Set Up Wallet", subtitle: "Keys are stored in the OS keychain" },
  backup: { title: "Save Your Seed Phrase", subtitle: "Write it down — this cannot be recovered" },
};

/** "WalletSetup": a password, then a new, imported key or imported phrase, then the phrase to write down. */
export function WalletSetupDialog() {
  const close = modalStore((state) => state.onClose);
  const wallet = useEmbeddedWallet();
  const [step, setStep] = useState<SetupStep>("password");
  const [password, setPassword] = useState("");
  const [created, setCreated] = useState<CreatedWallet | null>(null);
  const [saved, setSaved] = useState(false);
  const openedWith = useRef(walletStore.getState().walletAddress);
  const address = walletStore((state) => state.walletAddress);

  useEffect(() => {
    if (saved && address !== openedWith.current) close();
  }, [saved, address, close]);

  const { title, subtitle } = HEADINGS[step];
  return (
    <Modal open onClose={close} title={title} description={subtitle}>
      <StepDots count={STEPS.length} current={STEPS.indexOf(step)} />
      {step === "password" && (
        <PasswordStep
          onContinue={(chosen) => {
            setPassword(chosen);
            setStep("wallet");
          }}
        />
      )}
      {step === "wallet" && (
        <WalletStep
          password={password}
          wallet={wallet}
          onCreated={(answer) => {
            setCreated(answer);
            setStep("backup");
          }}
          onImported={close}
        />
      )}
      {step === "backup" && created && (
        <BackupStep mnemonic={created.mnemonic} saved={saved} onSavedChange={setSaved} onReady={close} />
      )}
      <FieldError message={wallet.error ?? undefined} />
      {step !== "backup" && (
        <p className="text-muted mt-5 text-center text-xs">Keys encrypted locally · Never sent to any server</p>
      )}
    </Modal>
  );
}
