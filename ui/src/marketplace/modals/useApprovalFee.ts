// The fee shown while a TALVO price is typed: the fee of approving that amount, estimated again on every
// change of a positive amount; only the newest estimate is kept.
import { useEffect, useState } from "react";
import { contractAddress } from "../../store/chain/networkConfig";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import { tokenToWei } from "../format/amounts";
import type { FeeText } from "./usePreparedRequest";

export function useApprovalFee(from: string | null, price: string): FeeText {
  const [fee, setFee] = useState<FeeText>({ kind: "unknown" });
  useEffect(() => {
    const amount = Number(price);
    if (!from || !(amount > 0)) {
      setFee({ kind: "unknown" });
      return;
    }
    let current = true;
    setFee({ kind: "estimating" });
    transactionBuilders
      .approvalFeeEstimate({ from, spender: contractAddress("nftAuctionAddress"), amount: tokenToWei(price) })
      .then(
        (pol) => current && setFee({ kind: "known", pol }),
        (error: unknown) => {
          console.warn("[web3] approval fee estimate failed", error);
          if (current) setFee({ kind: "unknown" });
        },
      );
    return () => {
      current = false;
    };
  }, [from, price]);
  return fee;
}
