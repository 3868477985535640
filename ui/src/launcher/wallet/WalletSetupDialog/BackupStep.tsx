import { Check, Copy, TriangleAlert } from "lucide-react";
import { Button } from "../../../core/ui/Button";
import { useCopied } from "../../../core/ui/useCopied";

interface BackupStepProps {
  mnemonic: string;
  saved: boolean;
  onSavedChange: (saved: boolean) => void;
  onReady: () => void;
}

/** Step 3: the new wallet's phrase, shown once; the host never stores it. */
export function BackupStep({ mnemonic, saved, onSavedChange, onReady }: BackupStepProps) {
  const { copied, copy } = useCopied(2000);
  const words = mnemonic.split(" ");
  return (
    <div className="mt-5 grid gap-4">
      <ol className="grid grid-cols-3 gap-2" aria-label="Seed phrase">
        {words.map((word, index) => (
          <li
            key={index}
            className="flex items-baseline gap-1.5 rounded-lg border border-zinc-200 px-2 py-1.5 font-mono text-sm dark:border-white/10"
          >
            <span className="text-muted text-xs">{index + 1}</span>
            <span>{word}</span>
          </li>
        ))}
      </ol>
      <p className="flex gap-2 rounded-xl bg-amber-50 p-3 text-sm text-amber-900 dark:bg-amber-500/10 dark:text-amber-200">
        <TriangleAlert className="mt-0.5 size-4 shrink-0" />
        Never share this phrase. Anyone who has it can take your funds.
      </p>
      <Button variant="outline" onClick={() => void copy(mnemonic)}>
        {copied ? <Check className="size-4 text-emerald-500" /> : <Copy className="size-4" />}
        {copied ? "Copied" : "Copy"}
      </Button>
      <label className="flex cursor-pointer items-center gap-3 text-sm font-medium">
        <input
          type="checkbox"
          role="switch"
          aria-checked={saved}
          checked={saved}
          onChange={(event) => onSavedChange(event.target.checked)}
          className="accent-brand-600 size-4"
        />
        I've saved it
      </label>
      <Button size="lg" disabled={!saved} onClick={onReady}>
        Wallet Ready
      </Button>
    </div>
  );
}
