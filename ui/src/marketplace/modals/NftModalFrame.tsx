// The shape every NFT modal shares: the NFT, its fee line, notes and one confirm button, with the
// sending, waiting, error and success states of its chain steps.
import { CheckCircle2 } from "lucide-react";
import type { ReactNode } from "react";
import { modalStore } from "../../core/modals/modalStore";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { Spinner } from "../../core/ui/Spinner";
import { formatPolFee } from "../format/amounts";
import { NftImage } from "../shared/NftImage";
import { isLockedWalletError, LOCKED_WALLET_TEXT } from "./sendAndConfirm";
import type { NftModalFlow } from "./useNftModalFlow";
import type { FeeText } from "./usePreparedRequest";

export const BUILD_FAILED_TEXT = "Could not prepare transaction";
export const GAS_NOTE = "You need to pay a gas fee for the transaction. The gas fee can fluctuate in real-time.";

export interface NftSummary {
  image?: string;
  collectionName?: string;
  name?: string;
}

interface NftModalFrameProps {
  title: string;
  subtitle?: ReactNode;
  nft: NftSummary;
  fee: FeeText;
  notes: string[];
  flow: NftModalFlow;
  confirmLabel: string;
  confirmDisabled: boolean;
  onConfirm: () => void;
  /** The modal's request could not be built. */
  buildFailed?: boolean;
  /** Offers "Unlock Wallet" in place of the confirm button when the wallet is locked. */
  offerUnlock?: boolean;
  success: { title: string; text: string };
  children?: ReactNode;
}

export function feeLabel(fee: FeeText): string {
  if (fee.kind === "estimating") return "Estimating…";
  if (fee.kind === "unknown") return "—";
  const value = Number(fee.pol);
  if (!Number.isFinite(value)) return "—";
  if (value === 0) return "0 POL";
  return `${formatPolFee(fee.pol)} POL`;
}

export function NftModalFrame(props: NftModalFrameProps) {
  const { title, subtitle, nft, fee, notes, flow, confirmLabel, confirmDisabled, onConfirm, buildFailed, offerUnlock, success, children } = props;
  const close = () => modalStore.getState().onClose();
  const busy = flow.sending;
  const locked = isLockedWalletError(flow.error);

  if (flow.succeeded) {
    return (
      <Modal open onClose={close} title={success.title} hideTitle>
        <div className="flex flex-col items-center gap-3 py-4 text-center" data-testid="nft-modal-success">
          <CheckCircle2 className="size-12 text-emerald-500" />
          <p className="text-xl font-semibold">{success.title}</p>
          <p className="text-muted text-sm">{success.text}</p>
          <Button
            size="lg"
            className="mt-2 w-full"
            onClick={() => {
              close();
              window.location.reload();
            }}
          >
            Close &amp; Refresh
          </Button>
        </div>
      </Modal>
    );
  }

  return (
    <Modal open onClose={() => !busy && close()} hideClose={busy} title={title} description={subtitle}>
      <div className="mt-4 flex items-center gap-3 rounded-xl bg-zinc-100 p-3 dark:bg-white/5">
        <NftImage src={nft.image} alt={nft.name ?? ""} className="size-16 rounded-lg" />
        <div className="min-w-0">
          <p className="text-muted truncate text-xs">{nft.collectionName || "—"}</p>
          <p className="truncate font-semibold" data-testid="nft-modal-name">
            {nft.name || "—"}
          </p>
        </div>
      </div>
      {children}
      <div className="mt-4 flex items-center justify-between text-sm">
        <span className="text-muted">Estimated Gas Fee</span>
        <span className="font-medium" data-testid="nft-modal-fee">
          {feeLabel(fee)}
        </span>
      </div>
      <p className="text-muted mt-1 text-xs">Gas fees can change constantly.</p>
      <ul className="text-muted mt-3 list-disc space-y-1 pl-5 text-xs">
        {notes.map((note) => (
          <li key={note}>{note}</li>
        ))}
      </ul>
      {buildFailed && (
        <p role="alert" className="mt-3 text-sm text-red-600 dark:text-red-400">
          {BUILD_FAILED_TEXT}
        </p>
      )}
      {flow.error && (
        <p role="alert" className="mt-3 text-sm text-red-600 dark:text-red-400" data-testid="nft-modal-error">
          {locked ? LOCKED_WALLET_TEXT : flow.error}
        </p>
      )}
      {busy && (
        <p className="text-muted mt-3 flex items-center gap-2 text-sm" data-testid="nft-modal-progress">
          <Spinner className="size-4" />
          {flow.waiting ? "Waiting for blockchain confirmation…" : "Please complete the transaction in your wallet."}
        </p>
      )}
      {locked && offerUnlock ? (
        <Button size="lg" className="mt-4 w-full" onClick={() => modalStore.getState().onOpen("ConnectWallet")}>
          Unlock Wallet
        </Button>
      ) : (
        <Button size="lg" className="mt-4 w-full" disabled={busy || confirmDisabled || buildFailed} onClick={onConfirm} data-testid="nft-modal-confirm">
          {busy ? "Processing..." : confirmLabel}
        </Button>
      )}
    </Modal>
  );
}

export const closingText = (start: string) =>
  `${start} It may take a moment to reflect while the blockchain confirms the transaction.`;
