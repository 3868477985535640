import { Button } from "../core/ui/Button";
import { DangerButton } from "./DangerButton";

/** A question asked in place before a step that cannot be taken back. */
export function ConfirmBox({ message, confirmLabel, onConfirm, onCancel }: {
  message: string;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
}) {
  return (
    <div role="alertdialog" aria-label={message} className="mt-3 rounded-xl border border-red-500/30 bg-red-500/5 p-3">
      <p className="text-sm">{message}</p>
      <div className="mt-3 flex justify-end gap-2">
        <Button size="sm" variant="ghost" onClick={onCancel}>
          Cancel
        </Button>
        <DangerButton solid onClick={onConfirm}>
          {confirmLabel}
        </DangerButton>
      </div>
    </div>
  );
}
