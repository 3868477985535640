import { CheckCircle2 } from "lucide-react";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";

/** The last view of a sent transaction: "Sent!", its hash as given (shortened), and "Done". */
export function TransactionSentModal({
  title,
  hash,
  shownHash,
  onClose,
}: {
  title: string;
  hash: string;
  shownHash: string;
  onClose: () => void;
}) {
  return (
    <Modal open onClose={onClose} title={title} hideTitle>
      <div className="flex flex-col items-center gap-3 py-4 text-center">
        <CheckCircle2 className="size-12 text-emerald-500" />
        <p className="text-xl font-semibold">Sent!</p>
        <p className="text-muted font-mono text-sm" title={hash} data-testid="tx-hash">
          {shownHash}
        </p>
        <Button size="lg" className="mt-2 w-full" onClick={onClose}>
          Done
        </Button>
      </div>
    </Modal>
  );
}
