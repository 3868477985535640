// The real outside world of a TALVO payment: the backend, the wallet and the chain.
import type { ConvexReactClient } from "convex/react";
import { api } from "../../../core/backend/api";
import { isNativeHost } from "../../../core/host/nativeHost";
import { ensureUnlocked } from "../../../launcher/wallet/embeddedWalletCommands";
import { chainProvider } from "../../chain/chainProvider";
import { transactionBuilders } from "../../chain/transactionBuilders";
import { sendTransaction } from "../../chain/transactionSender";
import type { TalvoPaymentDeps } from "./payWithTalvo";

export function talvoPaymentDeps(client: ConvexReactClient): TalvoPaymentDeps {
  return {
    insideHost: isNativeHost(),
    ensureUnlocked,
    createIntent: (args) => client.mutation(api.payments.createTalvoPaymentIntent, args),
    failPayment: (args) => client.mutation(api.payments.failTalvoPayment, args),
    confirmPayment: (args) => client.action(api.payments.confirmTalvoPayment, args),
    buildTransfer: (args) => transactionBuilders.tokenTransfer(args),
    send: sendTransaction,
    waitForReceipt: async (txHash) => {
      const receipt = await chainProvider.waitForTransaction(txHash, 1);
      return { status: receipt.status };
    },
  };
}
