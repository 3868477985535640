import { createHmac, timingSafeEqual } from "node:crypto";

/**
 * Signatures of the content store's addresses. Backend functions compute the same HMACs with
 * CONTENT_STORE_SECRET, so these stay pure functions of their inputs.
 */

export interface UploadSlot {
  key: string;
  /** Expiry, ms since the epoch. */
  exp: number;
  /** The Content-Type the upload must carry. */
  type: string;
  /** Largest accepted body, bytes. */
  max: number;
}

const hmacHex = (secret: string, text: string) => createHmac("sha256", secret).update(text).digest("hex");

export function signUploadSlot(secret: string, slot: UploadSlot): string {
  return hmacHex(secret, `PUT\n${slot.key}\n${slot.exp}\n${slot.type}\n${slot.max}`);
}

export function signDeletion(secret: string, key: string, exp: number): string {
  return hmacHex(secret, `DELETE\n${key}\n${exp}`);
}

export function signaturesMatch(expectedHex: string, givenHex: string): boolean {
  if (!/^[0-9a-f]{64}$/.test(givenHex)) return false;
  return timingSafeEqual(Buffer.from(expectedHex, "hex"), Buffer.from(givenHex, "hex"));
}

export function uploadQuery(secret: string, slot: UploadSlot): string {
  const params = new URLSearchParams({
    exp: String(slot.exp),
    type: slot.type,
    max: String(slot.max),
    sig: signUploadSlot(secret, slot),
  });
  return params.toString();
}

export function deletionQuery(secret: string, key: string, exp: number): string {
  return new URLSearchParams({ exp: String(exp), sig: signDeletion(secret, key, exp) }).toString();
}
