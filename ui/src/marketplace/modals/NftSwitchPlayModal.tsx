// "NFTSwitchPlay": moves an NFT from the wallet into its game ("register", approving the play registry
// first when needed), or back ("unregister").
import { Wallet } from "lucide-react";
import { useModalParams } from "../../core/modals/useModal";
import { contractAddress } from "../../store/chain/networkConfig";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import type { Nft } from "../service/types";
import { closingText, GAS_NOTE, NftModalFrame } from "./NftModalFrame";
import { SingleStepModal } from "./SingleStepModal";
import { useNftModalFlow } from "./useNftModalFlow";
import { useOperatorApproval } from "./useOperatorApproval";
import { usePreparedRequest, preparedFee } from "./usePreparedRequest";

interface SwitchParams extends Record<string, unknown> {
  nft: Nft;
  type: "register" | "unregister";
  nftCA: string;
  tokenId: string | number;
  userWallet: string;
}

export function NftSwitchPlayModal() {
  const { nft, type, nftCA, tokenId, userWallet } = useModalParams<SwitchParams>("NFTSwitchPlay");
  if (!nft || !nftCA || tokenId === undefined || !userWallet) return null;
  const summary = { image: nft.image, collectionName: nft.collection?.name, name: nft.name };
  if (type === "unregister") {
    return (
      <SingleStepModal
        requestKey={`unregister:${nftCA}:${tokenId}:${userWallet}`}
        build={() => transactionBuilders.playRegistration({ from: userWallet, nftContract: nftCA, tokenId, register: false })}
        nft={summary}
        offerUnlock
        texts={{
          title: "Transfer to Wallet",
          subtitle: "You are about to transfer this NFT from the game back to your wallet.",
          confirmLabel: "Confirm Transaction",
          defaultError: "Transaction failed",
          success: { title: "Returned to Wallet!", text: closingText("Your NFT has been returned to your wallet successfully.") },
          notes: [
            "Your NFT will be removed from the game and returned to your wallet, where it becomes available for sale or transfer again.",
            GAS_NOTE,
          ],
        }}
      />
    );
  }
  return <RegisterForm nft={nft} nftCA={nftCA} tokenId={tokenId} wallet={userWallet} />;
}

function RegisterForm({ nft, nftCA, tokenId, wallet }: { nft: Nft; nftCA: string; tokenId: string | number; wallet: string }) {
  const flow = useNftModalFlow();
  const { approved, approval, markApproved } = useOperatorApproval({
    nftContract: nftCA,
    owner: wallet,
    operator: contractAddress("playRegistryAddress"),
    buildApproval: () => transactionBuilders.playApproval({ from: wallet, nftContract: nftCA }),
  });
  // The registration is built once the registry may move the NFT.
  const registration = usePreparedRequest(approved ? `register:${nftCA}:${tokenId}:${wallet}` : null, () =>
    transactionBuilders.playRegistration({ from: wallet, nftContract: nftCA, tokenId, register: true }),
  );
  const current = approved === false ? approval : registration;
  const collectionName = nft.collection?.name ?? "";

  async function confirm() {
    if (current.status !== "ready") return;
    if (approved === false) {
      if (await flow.runStep(current.request, "WalletApproval", "Approval failed")) markApproved();
      return;
    }
    if (await flow.runStep(current.request, "WalletConfirmation", "Transaction failed", { settle: true })) flow.succeed();
  }

  return (
    <NftModalFrame
      title="Transfer to Game"
      subtitle={`You are about to transfer this NFT from your wallet to the game to use it in ${collectionName}.`}
      nft={{ image: nft.image, collectionName, name: nft.name }}
      fee={approved === null ? { kind: "estimating" } : preparedFee(current)}
      notes={[
        "Your NFT will be removed from your wallet and transferred to the game to prevent sale or transfer to a different owner. You can always transfer it back to your wallet from the game.",
        GAS_NOTE,
      ]}
      flow={flow}
      confirmLabel={approved === false ? "Approve Transaction" : "Confirm Transaction"}
      confirmDisabled={approved === null || current.status !== "ready"}
      onConfirm={() => void confirm()}
      buildFailed={current.status === "failed"}
      offerUnlock
      success={{ title: "Transferred to Game!", text: closingText("Your NFT has been transferred to the game successfully.") }}
    >
      <div className="mt-4 flex items-center justify-between rounded-xl border border-zinc-200 p-3 text-sm dark:border-white/10">
        <span className="flex items-center gap-2">
          <Wallet className="size-4" /> Talvo Wallet
        </span>
        <span aria-hidden>→</span>
        <span className="font-medium">{collectionName || "—"}</span>
      </div>
    </NftModalFrame>
  );
}
