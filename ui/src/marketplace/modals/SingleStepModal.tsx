// A modal whose one request is built when it opens and sent on confirm.
import type { ReactNode } from "react";
import type { TransactionRequest } from "../../store/chain/walletRequests";
import { NftModalFrame, type NftSummary } from "./NftModalFrame";
import { useNftModalFlow } from "./useNftModalFlow";
import { preparedFee, usePreparedRequest } from "./usePreparedRequest";

export interface SingleStepTexts {
  title: string;
  subtitle: string;
  confirmLabel: string;
  defaultError: string;
  success: { title: string; text: string };
  notes: string[];
}

export function SingleStepModal({
  requestKey,
  build,
  nft,
  texts,
  offerUnlock,
  children,
}: {
  /** Names the request; a new key builds a new one. */
  requestKey: string;
  build: () => Promise<TransactionRequest>;
  nft: NftSummary;
  texts: SingleStepTexts;
  offerUnlock?: boolean;
  children?: ReactNode;
}) {
  const prepared = usePreparedRequest(requestKey, build);
  const flow = useNftModalFlow();

  async function confirm() {
    if (prepared.status !== "ready") return;
    if (await flow.runStep(prepared.request, "WalletConfirmation", texts.defaultError)) flow.succeed();
  }

  return (
    <NftModalFrame
      title={texts.title}
      subtitle={texts.subtitle}
      nft={nft}
      fee={preparedFee(prepared)}
      notes={texts.notes}
      flow={flow}
      confirmLabel={texts.confirmLabel}
      confirmDisabled={prepared.status !== "ready"}
      onConfirm={() => void confirm()}
      buildFailed={prepared.status === "failed"}
      offerUnlock={offerUnlock}
      success={texts.success}
    >
      {children}
    </NftModalFrame>
  );
}
