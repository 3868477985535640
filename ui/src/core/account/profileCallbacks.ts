// The account area's callbacks that the application hands to AccountProvider.
import type { ConvexReactClient } from "convex/react";
import { api } from "../backend/api";
import { convex } from "../backend/convexClient";
import { contentTypeOf, putToUploadSlot } from "../backend/uploadToSlot";
import { sessionStore } from "../session/sessionStore";
import type { SessionUser } from "../session/sessionUser";
import type { ProfileChanges, ProfileImageKind } from "./AccountProvider";

/** Asks for an upload slot, PUTs the file there and answers its public address; nothing on any failure. */
export async function uploadProfileImage(
  file: File,
  kind: ProfileImageKind,
  client: Pick<ConvexReactClient, "action"> = convex,
): Promise<string | undefined> {
  const contentType = contentTypeOf(file);
  try {
    const slot = await client.action(api.storage.getProfileImageUploadUrl, { kind, fileName: file.name, contentType });
    await putToUploadSlot(slot.uploadUrl, file, contentType);
    return slot.publicUrl;
  } catch (error) {
    console.error("[upload]", error instanceof Error ? error.message : error);
    return undefined;
  }
}

const COPIED_FIELDS = ["nickname", "nicknameChangedAt", "avatarUrl"] as const;

/** Copies the changed name, its change time and the avatar into the signed-in user. */
export function applyProfileChanges(changes: ProfileChanges): void {
  const copied: Partial<SessionUser> = {};
  for (const field of COPIED_FIELDS) {
    if (changes[field] !== undefined) Object.assign(copied, { [field]: changes[field] });
  }
  sessionStore.getState().updateProfile(copied);
}
