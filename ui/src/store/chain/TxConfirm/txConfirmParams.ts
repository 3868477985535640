/** What "TxConfirm" is opened with: a type-2 transaction for the embedded wallet to sign. */
export type TxConfirmParams = {
  to: string;
  /** Wei, as decimal text. */
  value: string;
  data: string;
  functionName: string;
  gasLimit: string;
  maxFeePerGas: string;
  maxPriorityFeePerGas: string;
  nonce: number;
  chainId: number;
  /** The JSON-RPC endpoint to broadcast through. */
  rpcUrl: string;
  onConfirm?: (hash: string) => void;
  onReject?: () => void;
};
