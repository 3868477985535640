// Where the local platform receives TALVO payments for games, and the settings the backend's
// payment functions read (see docs/platform.md, "Environment of backend functions").
//
// Each payment gets its own receiving address, derived from an extended public key at the
// payment's number. Locally that key is the BIP-44 account 1 of anvil's public test mnemonic
// (its development accounts are account 0), so the received test tokens can be collected with
// `paymentReceivingWallet`; a hosted platform sets the extended public key of its own treasury.
import { ethers } from "ethers";
import { chainId } from "./accounts.ts";
import { expectedAddresses } from "./deployment.ts";
import { anvilFirstAccount } from "./plannedChain.ts";

/** anvil's public test mnemonic: local test funds only. */
const ANVIL_TEST_MNEMONIC = "test test test test test test test test test test test junk";
const RECEIVING_ACCOUNT_PATH = "m/44'/60'/1'/0";

export const TALVO_DECIMALS = 18;

function receivingAccount(): ethers.utils.HDNode {
  return ethers.utils.HDNode.fromMnemonic(ANVIL_TEST_MNEMONIC).derivePath(RECEIVING_ACCOUNT_PATH);
}

/** The extended public key the backend derives receiving addresses from. */
export function paymentReceivingXpub(): string {
  return receivingAccount().neuter().extendedKey;
}

/** The wallet that holds what payment number `index` received (local chain only). */
export function paymentReceivingWallet(index: number): ethers.Wallet {
  return new ethers.Wallet(receivingAccount().derivePath(String(index)).privateKey);
}

/** The backend's payment settings for the local chain at `rpcUrl`. */
export function backendChainEnv(rpcUrl: string): Record<string, string> {
  return {
    TALVO_CHAIN_RPC_URL: rpcUrl,
    TALVO_CHAIN_ID: String(chainId),
    TALVO_TOKEN_ADDRESS: expectedAddresses(anvilFirstAccount).talvoTokenAddress,
    TALVO_TOKEN_DECIMALS: String(TALVO_DECIMALS),
    TALVO_PAYMENT_XPUB: paymentReceivingXpub(),
  };
}
