import { useAction } from "convex/react";
import { Paperclip, SendHorizontal, X } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { api } from "../../core/backend/api";
import type { ReplyReference } from "./chatTypes";
import { EmojiPicker } from "./EmojiPicker";
import { canSend, capMessageInput, charactersLeft, attachmentKind } from "./messageRules";
import { failureText, outgoingMessage, uploadAttachment, type OutgoingMessage } from "./outgoingMessage";

const MAX_INPUT_HEIGHT = 120;

interface ComposerProps {
  placeholder: string;
  signedIn: boolean;
  replyTo: ReplyReference | null;
  onDismissReply: () => void;
  onSend: (message: OutgoingMessage) => Promise<unknown>;
  onSent: () => void;
  inputRef: RefObject<HTMLTextAreaElement | null>;
}

export function Composer({ placeholder, signedIn, replyTo, onDismissReply, onSend, onSent, inputRef }: ComposerProps) {
  const requestSlot = useAction(api.storage.getDmAttachmentUploadUrl);
  const [text, setText] = useState("");
  const [file, setFile] = useState<File | null>(null);
  const [sending, setSending] = useState(false);
  const caretAfterInsert = useRef<number | null>(null);
  const previewUrl = usePreviewUrl(file);
  const left = charactersLeft(text);

  useLayoutEffect(() => {
    const input = inputRef.current;
    if (!input) return;
    input.style.height = "auto";
    input.style.height = `${Math.min(input.scrollHeight, MAX_INPUT_HEIGHT)}px`;
    if (caretAfterInsert.current !== null) {
      input.setSelectionRange(caretAfterInsert.current, caretAfterInsert.current);
      caretAfterInsert.current = null;
    }
  }, [text, inputRef]);

  const insertAtCaret = (inserted: string) => {
    const input = inputRef.current;
    const start = input?.selectionStart ?? text.length;
    const end = input?.selectionEnd ?? text.length;
    const next = capMessageInput(text.slice(0, start) + inserted + text.slice(end));
    caretAfterInsert.current = Math.min(start + inserted.length, next.length);
    setText(next);
    input?.focus();
  };

  const submit = async () => {
    if (!canSend(text, file !== null, sending, signedIn)) return;
    setSending(true);
    try {
      const attachment = file ? await uploadAttachment(file, requestSlot) : null;
      await onSend(outgoingMessage(text, attachment, replyTo));
      setText("");
      setFile(null);
      onDismissReply();
      onSent();
    } catch (failure) {
      window.alert(failureText(failure, "Failed to send message"));
    } finally {
      setSending(false);
    }
  };

  return (
    <div className="space-y-2 border-t border-zinc-200 p-2 dark:border-white/10">
      {replyTo && (
        <div data-testid="reply-preview" className="flex items-start gap-2 rounded-lg bg-zinc-100 px-3 py-2 text-xs dark:bg-white/5">
          <div className="min-w-0 flex-1">
            <p className="font-medium">Replying to {replyTo.senderNickname}</p>
            <p className="text-muted truncate">{replyTo.bodyPreview}</p>
          </div>
          <button type="button" aria-label="Dismiss reply" onClick={onDismissReply}>
            <X className="size-4" />
          </button>
        </div>
      )}
      {file && previewUrl && (
        <div className="relative inline-block">
          {attachmentKind(file.type) === "video" ? (
            <video src={previewUrl} className="h-20 rounded-lg" />
          ) : (
            <img src={previewUrl} alt="" className="h-20 rounded-lg object-cover" />
          )}
          <button
            type="button"
            aria-label="Remove attachment"
            onClick={() => setFile(null)}
            className="absolute -top-2 -right-2 rounded-full bg-zinc-900 p-0.5 text-white"
          >
            <X className="size-3.5" />
          </button>
        </div>
      )}
      <div className="flex items-end gap-1">
        <label className="cursor-pointer rounded-lg p-1.5 text-zinc-500 hover:bg-zinc-100 dark:hover:bg-white/10" aria-label="Attach a file">
          <Paperclip className="size-5" />
          <input
            type="file"
            accept="image/*,video/*"
            className="hidden"
            onChange={(event) => {
              setFile(event.target.files?.[0] ?? null);
              event.target.value = "";
            }}
          />
        </label>
        <EmojiPicker onPick={insertAtCaret} />
        <textarea
          ref={inputRef}
          rows={1}
          value={text}
          placeholder={placeholder}
          aria-label="Message"
          onChange={(event) => setText(capMessageInput(event.target.value))}
          onKeyDown={(event) => {
            if (event.key === "Enter" && !event.shiftKey && !event.nativeEvent.isComposing) {
              event.preventDefault();
              void submit();
            }
          }}
          className="min-h-9 flex-1 resize-none rounded-xl border border-zinc-200 bg-transparent px-3 py-2 text-sm outline-none focus:border-brand-500 dark:border-white/10"
        />
        <button
          type="button"
          aria-label="Send"
          disabled={!canSend(text, file !== null, sending, signedIn)}
          onClick={() => void submit()}
          className="rounded-lg p-2 text-brand-600 hover:bg-zinc-100 disabled:opacity-40 dark:hover:bg-white/10"
        >
          <SendHorizontal className="size-5" />
        </button>
      </div>
      {left !== null && <p className="text-muted text-right text-xs">{left}</p>}
    </div>
  );
}

function usePreviewUrl(file: File | null): string | null {
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    if (!file) {
      setUrl(null);
      return;
    }
    const created = URL.createObjectURL(file);
    setUrl(created);
    return () => URL.revokeObjectURL(created);
  }, [file]);
  return url;
}
