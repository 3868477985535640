// "NFTTransfer": sends the NFT from the user's wallet to the typed address.
import { BigNumber, utils } from "ethers";
import { useEffect, useState } from "react";
import { useModalParams } from "../../core/modals/useModal";
import { inputClass } from "../../core/ui/TextField";
import { chainProvider } from "../../store/chain/chainProvider";
import { erc721Interface } from "../../store/chain/contracts";
import { FIXED_GAS_PRICE } from "../../store/chain/gasRules";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import type { Nft } from "../service/types";
import { closingText, GAS_NOTE, NftModalFrame } from "./NftModalFrame";
import { useNftModalFlow } from "./useNftModalFlow";
import type { FeeText } from "./usePreparedRequest";

type Estimate = FeeText | { kind: "failed" };

export function NftTransferModal() {
  const { nft, nftCA, tokenId, userWallet } = useModalParams<{ nft: Nft; nftCA: string; tokenId: string | number; userWallet: string }>("NFTTransfer");
  if (!nft || !nftCA || tokenId === undefined || !userWallet) return null;
  return <TransferForm nft={nft} nftCA={nftCA} tokenId={tokenId} wallet={userWallet} />;
}

function TransferForm({ nft, nftCA, tokenId, wallet }: { nft: Nft; nftCA: string; tokenId: string | number; wallet: string }) {
  const [recipient, setRecipient] = useState("");
  const [estimate, setEstimate] = useState<Estimate>({ kind: "unknown" });
  const [buildFailed, setBuildFailed] = useState(false);
  const flow = useNftModalFlow();
  const valid = utils.isAddress(recipient.trim());

  useEffect(() => {
    if (!valid) {
      setEstimate({ kind: "unknown" });
      return;
    }
    let current = true;
    setEstimate({ kind: "estimating" });
    const data = erc721Interface.encodeFunctionData("transferFrom", [wallet, recipient.trim(), tokenId]);
    chainProvider.estimateGas({ from: wallet, to: nftCA, data }).then(
      (gas: BigNumber) => current && setEstimate({ kind: "known", pol: utils.formatEther(gas.mul(FIXED_GAS_PRICE)) }),
      () => current && setEstimate({ kind: "failed" }),
    );
    return () => {
      current = false;
    };
  }, [valid, recipient, wallet, nftCA, tokenId]);

  async function confirm() {
    let request;
    try {
      request = await transactionBuilders.nftTransfer({ from: wallet, nftContract: nftCA, to: recipient.trim(), tokenId });
      setBuildFailed(false);
    } catch (error) {
      console.warn("[web3] could not prepare the transfer", error);
      setBuildFailed(true);
      return;
    }
    if (await flow.runStep(request, "WalletConfirmation", "Transfer failed")) flow.succeed();
  }

  return (
    <NftModalFrame
      title="Transfer NFT"
      nft={{ image: nft.image, collectionName: nft.collection?.name, name: nft.name }}
      fee={estimate.kind === "failed" ? { kind: "unknown" } : estimate}
      notes={["Enter the recipient's wallet address. Once confirmed, the transfer cannot be undone.", GAS_NOTE]}
      flow={flow}
      confirmLabel="Confirm Transfer"
      confirmDisabled={!valid || estimate.kind !== "known"}
      onConfirm={() => void confirm()}
      buildFailed={buildFailed}
      offerUnlock
      success={{ title: "Transfer Submitted!", text: closingText("Your NFT has been transferred successfully.") }}
    >
      <label htmlFor="nft-recipient" className="mt-4 mb-1 block text-sm font-medium">
        Recipient Address
      </label>
      <input
        id="nft-recipient"
        className={inputClass}
        placeholder="0x..."
        value={recipient}
        disabled={flow.sending}
        onChange={(event) => setRecipient(event.target.value)}
      />
      {estimate.kind === "failed" && (
        <p role="alert" className="mt-1 text-xs text-red-600 dark:text-red-400">
          Could not estimate gas for this address
        </p>
      )}
    </NftModalFrame>
  );
}
