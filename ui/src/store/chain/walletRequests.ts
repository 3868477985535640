// What a builder hands to the transaction sender, and what comes back.

/** Numeric fields are hexadecimal quantities, as wallets take them. */
export interface TransactionRequest {
  from: string;
  to: string;
  data: string;
  /** Gas limit. */
  gas: string;
  gasPrice?: string;
  maxFeePerGas?: string;
  maxPriorityFeePerGas?: string;
  value?: string;
  /** Hexadecimal chain id. */
  chainId?: string;
  /** For display only: the expected fee in POL, as decimal text. */
  displayFeeInMATIC?: string;
}

/** The `type` of an extension message and the label of a send. */
export type WalletRequestKind = "WalletConnect" | "WalletApproval" | "WalletConfirmation" | "OpenExtension";

export interface SendResult {
  success: boolean;
  data?: { txhash?: string; method?: string; action?: string; status?: string };
  error?: string;
}
