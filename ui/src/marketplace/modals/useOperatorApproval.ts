// The approval step of a two-step NFT modal: whether the operator may already move the owner's NFTs
// of this contract (read when the modal opens), and the approval request built for when it may not.
import { useEffect, useState } from "react";
import { isApprovedForAll } from "../../store/chain/nftApproval";
import type { TransactionRequest } from "../../store/chain/walletRequests";
import { usePreparedRequest } from "./usePreparedRequest";

export function useOperatorApproval({
  nftContract,
  owner,
  operator,
  buildApproval,
}: {
  nftContract: string;
  owner: string | null;
  operator: string;
  buildApproval: () => Promise<TransactionRequest>;
}) {
  /** null while the contract is asked. */
  const [approved, setApproved] = useState<boolean | null>(null);
  useEffect(() => {
    if (!owner) return;
    let current = true;
    isApprovedForAll({ nftContract, owner, operator }).then(
      (answer) => current && setApproved(answer),
      (error: unknown) => {
        console.warn("[web3] could not read the NFT approval", error);
        if (current) setApproved(false);
      },
    );
    return () => {
      current = false;
    };
  }, [nftContract, owner, operator]);

  const approval = usePreparedRequest(owner && approved === false ? `approve:${nftContract}:${owner}:${operator}` : null, buildApproval);
  return { approved, approval, markApproved: () => setApproved(true) };
}
