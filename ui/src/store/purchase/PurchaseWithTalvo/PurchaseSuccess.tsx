import { CheckCircle2 } from "lucide-react";
import { explorerTransactionUrl } from "../../../core/config/environment";
import { ExternalLink } from "../../../core/host/ExternalLink";
import { Button } from "../../../core/ui/Button";
import { shortenLong } from "../shortenLong";

export function PurchaseSuccess({ title, txHash, onDone }: { title: string; txHash: string; onDone: () => void }) {
  return (
    <div className="flex flex-col items-center gap-2 py-2 text-center">
      <CheckCircle2 className="size-12 text-emerald-500" />
      <p className="text-xl font-semibold">Purchase complete!</p>
      <p className="text-muted text-sm">{title} has been added to your library.</p>
      <ExternalLink
        href={explorerTransactionUrl(txHash)}
        title={txHash}
        data-testid="receipt-link"
        className="text-brand-600 dark:text-brand-400 font-mono text-sm hover:underline"
      >
        Receipt: {shortenLong(txHash)}
      </ExternalLink>
      <Button size="lg" className="mt-3 w-full" onClick={onDone}>
        Done
      </Button>
    </div>
  );
}
