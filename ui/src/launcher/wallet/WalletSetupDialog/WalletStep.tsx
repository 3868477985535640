import { Tabs } from "radix-ui";
import { useState } from "react";
import { Button } from "../../../core/ui/Button";
import { inputClass, PasswordField } from "../../../core/ui/TextField";
import { cn } from "../../../core/ui/cn";
import type { CreatedWallet } from "../embeddedWalletCommands";
import type { useEmbeddedWallet } from "../useEmbeddedWallet";

interface WalletStepProps {
  password: string;
  wallet: ReturnType<typeof useEmbeddedWallet>;
  onCreated: (created: CreatedWallet) => void;
  onImported: () => void;
}

const TAB = cn(
  "flex-1 rounded-lg px-3 py-2 text-sm font-medium text-zinc-600 transition-colors dark:text-zinc-300",
  "data-[state=active]:bg-white data-[state=active]:text-zinc-900 data-[state=active]:shadow-sm",
  "dark:data-[state=active]:bg-zinc-800 dark:data-[state=active]:text-white",
);

/** Failures are shown by the dialog from the hook's error; here they only stop the step. */
const ignoreFailure = () => undefined;

/** Step 2: a fresh wallet, or one imported from a private key or a seed phrase. */
export function WalletStep({ password, wallet, onCreated, onImported }: WalletStepProps) {
  const [privateKey, setPrivateKey] = useState("");
  const [phrase, setPhrase] = useState("");
  const { isLoading } = wallet;

  return (
    <Tabs.Root defaultValue="create" className="mt-5">
      <Tabs.List className="flex gap-1 rounded-xl bg-zinc-100 p-1 dark:bg-white/5" aria-label="Wallet source">
        <Tabs.Trigger value="create" className={TAB}>
          Create New
        </Tabs.Trigger>
        <Tabs.Trigger value="key" className={TAB}>
          Private Key
        </Tabs.Trigger>
        <Tabs.Trigger value="phrase" className={TAB}>
          Seed Phrase
        </Tabs.Trigger>
      </Tabs.List>

      <Tabs.Content value="create" className="mt-4 grid gap-4">
        <p className="text-muted text-sm">
          A fresh wallet will be generated with a 12-word seed phrase. Write it down before closing the launcher.
        </p>
        <Button
          size="lg"
          disabled={isLoading}
          onClick={() => void wallet.createWallet(password).then(onCreated, ignoreFailure)}
        >
          Generate Wallet
        </Button>
      </Tabs.Content>

      <Tabs.Content value="key" className="mt-4 grid gap-4">
        <PasswordField
          label="Private key"
          hideLabel
          placeholder="0x private key…"
          autoComplete="off"
          spellCheck={false}
          value={privateKey}
          onChange={(event) => setPrivateKey(event.target.value)}
        />
        <Button
          size="lg"
          disabled={isLoading || !privateKey.trim()}
          onClick={() => void wallet.importPrivateKey(privateKey.trim(), password).then(onImported, ignoreFailure)}
        >
          Import Wallet
        </Button>
      </Tabs.Content>

      <Tabs.Content value="phrase" className="mt-4 grid gap-4">
        <label className="sr-only" htmlFor="wallet-seed-phrase">
          Seed phrase
        </label>
        <textarea
          id="wallet-seed-phrase"
          rows={3}
          placeholder="Enter your 12 or 24-word seed phrase…"
          autoComplete="off"
          spellCheck={false}
          value={phrase}
          onChange={(event) => setPhrase(event.target.value)}
          className={cn(inputClass, "h-auto py-2")}
        />
        <Button
          size="lg"
          disabled={isLoading || !phrase.trim()}
          onClick={() => void wallet.importMnemonic(phrase.trim(), password, null).then(onImported, ignoreFailure)}
        >
          Import Wallet
        </Button>
      </Tabs.Content>
    </Tabs.Root>
  );
}
