// Signing a type-2 transaction with the embedded wallet: the page serialises it, the host signs the
// Keccak-256 hash of that serialisation, and the page serialises it again with the signature.
import { utils, type BigNumberish } from "ethers";
import type { SignatureResult } from "../../launcher/wallet/embeddedWalletCommands";

export interface Eip1559Transaction {
  to: string;
  value: BigNumberish;
  data: string;
  gasLimit: BigNumberish;
  maxFeePerGas: BigNumberish;
  maxPriorityFeePerGas: BigNumberish;
  nonce: number;
  chainId: number;
}

export type SignHash = (hashHex: string) => Promise<SignatureResult>;

/** The signed transaction, ready to broadcast. */
export async function signEip1559Transaction(transaction: Eip1559Transaction, signHash: SignHash): Promise<string> {
  const unsigned: utils.UnsignedTransaction = { type: 2, ...transaction, data: transaction.data || "0x" };
  const { r, s, v } = await signHash(utils.keccak256(utils.serializeTransaction(unsigned)));
  return utils.serializeTransaction(unsigned, { r, s, recoveryParam: v });
}
