import { backendMessage } from "../../community/model/backendMessage";
import { putToUploadSlot } from "../../core/backend/uploadToSlot";
import type { UploadSlot } from "../../core/backend/api";
import type { ChatAttachment, ReplyReference } from "./chatTypes";
import { attachmentKind } from "./messageRules";

export interface OutgoingMessage {
  body: string;
  attachments?: ChatAttachment[];
  replyTo?: ReplyReference;
}

export type RequestUploadSlot = (args: { fileName: string; contentType: string }) => Promise<UploadSlot>;

/**
 * Puts the file in the content store and answers its attachment record. An upload the store refuses
 * stops the send: the message would otherwise point at a file that is not there.
 */
export async function uploadAttachment(file: File, requestSlot: RequestUploadSlot): Promise<ChatAttachment> {
  const slot = await requestSlot({ fileName: file.name, contentType: file.type });
  await putToUploadSlot(slot.uploadUrl, file, file.type);
  return {
    kind: attachmentKind(file.type),
    storageKey: slot.storageKey ?? slot.key ?? "",
    publicUrl: slot.publicUrl ?? "",
    mimeType: file.type,
  };
}

/** The message as sent: trimmed text, and the optional parts only when there is something in them. */
export function outgoingMessage(text: string, attachment: ChatAttachment | null, replyTo: ReplyReference | null): OutgoingMessage {
  return {
    body: text.trim(),
    ...(attachment ? { attachments: [attachment] } : {}),
    ...(replyTo ? { replyTo } : {}),
  };
}

/** The text a failed send or delete shows: the backend's reason, else the operation's fallback. */
export function failureText(failure: unknown, fallback: string): string {
  const fromBackend = backendMessage(failure);
  if (fromBackend) return fromBackend;
  if (failure instanceof Error && failure.message && !failure.message.includes("[Request ID")) return failure.message;
  return fallback;
}
