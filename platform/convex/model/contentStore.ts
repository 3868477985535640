// Signed addresses of the content store (upload slots and deletions), made with the store's HMAC key.
import { env } from "../_generated/server";
import { hmacSha256Hex } from "./crypto";

type StoreSettings = { siteUrl: string; secret: string };

function settings(): StoreSettings {
  const siteUrl = env.CONVEX_SITE_URL;
  const secret = env.CONTENT_STORE_SECRET;
  if (!siteUrl || !secret) throw new Error("The content store is not configured on this backend.");
  return { siteUrl: siteUrl.replace(/\/+$/, ""), secret };
}

export function publicObjectUrl(key: string): string {
  return `${settings().siteUrl}/storage/o/${key}`;
}

/** The address prefix under which a key's public URL starts, or null without a configured store. */
export function publicObjectPrefix(keyPrefix: string): string | null {
  const siteUrl = env.CONVEX_SITE_URL;
  return siteUrl ? `${siteUrl.replace(/\/+$/, "")}/storage/o/${keyPrefix}` : null;
}

export async function signUpload(options: {
  key: string;
  contentType: string;
  maxBytes: number;
  ttlMs: number;
}): Promise<{ uploadUrl: string; publicUrl: string; storageKey: string }> {
  const { siteUrl, secret } = settings();
  const exp = Date.now() + options.ttlMs;
  const sig = await hmacSha256Hex(
    secret,
    `PUT\n${options.key}\n${exp}\n${options.contentType}\n${options.maxBytes}`,
  );
  const query = new URLSearchParams({
    exp: String(exp),
    type: options.contentType,
    max: String(options.maxBytes),
    sig,
  });
  return {
    uploadUrl: `${siteUrl}/storage/o/${options.key}?${query}`,
    publicUrl: `${siteUrl}/storage/o/${options.key}`,
    storageKey: options.key,
  };
}

export async function deleteObject(key: string): Promise<void> {
  const { siteUrl, secret } = settings();
  const exp = Date.now() + 60_000;
  const sig = await hmacSha256Hex(secret, `DELETE\n${key}\n${exp}`);
  const response = await fetch(`${siteUrl}/storage/o/${key}?exp=${exp}&sig=${sig}`, { method: "DELETE" });
  if (!response.ok && response.status !== 404) {
    throw new Error(`The content store refused to delete ${key} (${response.status}).`);
  }
}

/** Keys are slash-separated names of `[A-Za-z0-9._/-]` without empty or dot-dot segments. */
export function isValidKey(key: string): boolean {
  if (!/^[A-Za-z0-9._/-]{1,512}$/.test(key)) return false;
  return key.split("/").every((segment) => segment !== "" && segment !== "." && segment !== "..");
}
