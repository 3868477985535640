// The embedded wallet's native commands, one function each. Keys never reach the page: it asks the
// host to sign 32-byte hashes. Every function rejects with the host's error text.
import { invokeCommand } from "../../core/host/nativeHost";

export interface CreatedWallet {
  address: string;
  /** Twelve words separated by single spaces; never stored. */
  mnemonic: string;
}

/** A recoverable secp256k1 signature; `v` is the y-parity, 0 or 1. */
export interface SignatureResult {
  v: number;
  r: string;
  s: string;
}

export const walletCommands = {
  hasWallet: () => invokeCommand<boolean>("wallet_has_wallet"),
  isUnlocked: () => invokeCommand<boolean>("wallet_is_unlocked"),
  tryAutoUnlock: () => invokeCommand<string | null>("wallet_try_auto_unlock"),
  unlock: (password: string) => invokeCommand<string>("wallet_unlock", { password }),
  create: (password: string) => invokeCommand<CreatedWallet>("wallet_create", { password }),
  importPrivateKey: (keyHex: string, password: string) =>
    invokeCommand<string>("wallet_import_private_key", { keyHex, password }),
  /** A null path derives along the default "m/44'/60'/0'/0/0". */
  importMnemonic: (mnemonic: string, password: string, derivationPath: string | null) =>
    invokeCommand<string>("wallet_import_mnemonic", { mnemonic, password, derivationPath }),
  signHash: (hashHex: string) => invokeCommand<SignatureResult>("wallet_sign_hash", { hashHex }),
  signMessage: (message: string) => invokeCommand<string>("wallet_sign_message", { message }),
  lock: () => invokeCommand<null>("wallet_lock"),
  changePassword: (currentPassword: string, newPassword: string) =>
    invokeCommand<null>("wallet_change_password", { currentPassword, newPassword }),
  remove: () => invokeCommand<null>("wallet_remove"),
};

/** Whether the wallet can sign now, unlocking it from the keychain when it can. Failures count as "no". */
export async function ensureUnlocked(): Promise<boolean> {
  const unlocked = await walletCommands.isUnlocked().catch(() => false);
  if (unlocked) return true;
  return (await walletCommands.tryAutoUnlock().catch(() => null)) !== null;
}
