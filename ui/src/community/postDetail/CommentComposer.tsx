import { useMutation } from "convex/react";
import { Paperclip, X } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { PersonAvatar } from "../feed/PersonAvatar";
import { useSignedIn } from "../feed/useSignedIn";
import { UPLOAD_FAILED, uploadMediaOrNull } from "../media/uploadPostMedia";
import { useMediaUploadServices } from "../media/useMediaUploadServices";
import { MEDIA_ACCEPT } from "../model/mediaLimits";
import { mentionsToSend } from "../model/mentions";
import { MentionText } from "./MentionText";
import { useMentionCandidates } from "./useMentionCandidates";
import { useMentionInput } from "./useMentionInput";
import { FieldError } from "../../core/ui/TextField";
import { backendMessage } from "../model/backendMessage";

interface CommentComposerProps {
  postId: string;
  /** Replies name their top-level comment. */
  parentId?: string;
  onSent?: () => void;
}

const TEXT_BOX = "w-full px-3 py-2 text-sm leading-6 whitespace-pre-wrap break-words";

/** Writes a comment or a reply, with mentions and one optional attachment. */
export function CommentComposer({ postId, parentId, onSent }: CommentComposerProps) {
  const isReply = parentId !== undefined;
  const [expanded, setExpanded] = useState(isReply);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [attachment, setAttachment] = useState<{ file: File; previewUrl: string | null } | null>(null);
  const picker = useRef<HTMLInputElement>(null);
  const { signedIn } = useSignedIn();
  const input = useMentionInput(useMentionCandidates(postId));
  const services = useMediaUploadServices();
  const addComment = useMutation(api.post.addComment);

  useEffect(() => () => void (attachment?.previewUrl && URL.revokeObjectURL(attachment.previewUrl)), [attachment]);

  if (!expanded) {
    return (
      <button
        type="button"
        onClick={() => setExpanded(true)}
        className="text-muted w-full rounded-xl border border-zinc-300 px-3 py-2 text-left text-sm dark:border-white/15"
      >
        Add a comment…
      </button>
    );
  }

  const reset = () => {
    input.clear();
    setAttachment(null);
    setError(null);
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const content = input.text.trim();
    if ((!content && !attachment) || sending) return;
    if (!signedIn) {
      setError("You must be logged in to post a comment.");
      return;
    }
    setSending(true);
    setError(null);
    const media = attachment ? await uploadMediaOrNull([{ file: attachment.file, order: 0 }], services) : undefined;
    if (media === null) {
      setError(UPLOAD_FAILED);
      setSending(false);
      return;
    }
    try {
      await addComment({ postId, content, parentId, mentions: mentionsToSend(input.text, input.remembered), media });
      reset();
      if (!isReply) setExpanded(false);
      onSent?.();
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setSending(false);
    }
  };

  const remembered = [...input.remembered.values()];
  return (
    <form onSubmit={submit} className="space-y-2">
      <div className="relative rounded-xl border border-zinc-300 focus-within:border-brand-500 dark:border-white/15">
        <div aria-hidden="true" className={`${TEXT_BOX} pointer-events-none absolute inset-0 overflow-hidden text-transparent`}>
          <MentionText text={input.text} mentions={remembered} />
        </div>
        <textarea
          ref={input.field}
          autoFocus
          rows={isReply ? 2 : 3}
          value={input.text}
          onChange={(event) => input.edit(event.target.value, event.target.selectionStart)}
          aria-label={isReply ? "Reply" : "Comment"}
          placeholder={isReply ? "Write a reply… (@ to mention)" : "Write a comment… (@ to mention)"}
          className={`${TEXT_BOX} relative resize-none bg-transparent outline-none`}
        />
        {input.suggestions.length > 0 && (
          <ul
            ref={input.list}
            role="listbox"
            aria-label="Mention suggestions"
            className="absolute bottom-full left-2 z-10 mb-1 w-56 rounded-xl border border-zinc-200 bg-white py-1 shadow-lg dark:border-white/10 dark:bg-zinc-900"
          >
            {input.suggestions.map((candidate) => (
              <li key={candidate.profileId} role="option" aria-selected="false">
                <button
                  type="button"
                  onClick={() => input.choose(candidate)}
                  className="flex w-full items-center gap-2 px-3 py-1.5 text-left text-sm hover:bg-zinc-100 dark:hover:bg-white/10"
                >
                  <PersonAvatar nickname={candidate.nickname} avatarUrl={candidate.avatarUrl} className="size-6 text-[10px]" />
                  {candidate.nickname}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      {attachment && (
        <div className="relative inline-block">
          {attachment.previewUrl ? (
            <img src={attachment.previewUrl} alt="" className="h-20 rounded-lg object-cover" />
          ) : (
            <span className="inline-block rounded-lg bg-zinc-100 px-3 py-2 text-xs dark:bg-white/10">{attachment.file.name}</span>
          )}
          <button
            type="button"
            aria-label="Remove attachment"
            onClick={() => setAttachment(null)}
            className="absolute -top-2 -right-2 rounded-full bg-black/70 p-0.5 text-white"
          >
            <X className="size-3.5" />
          </button>
        </div>
      )}
      <FieldError message={error ?? undefined} />
      <div className="flex items-center justify-between gap-2">
        <button
          type="button"
          aria-label="Attach a file"
          onClick={() => picker.current?.click()}
          className="text-muted rounded-lg p-1.5 hover:bg-zinc-100 dark:hover:bg-white/10"
        >
          <Paperclip className="size-4" />
        </button>
        <input
          ref={picker}
          type="file"
          accept={MEDIA_ACCEPT}
          aria-label="Attachment"
          className="hidden"
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = "";
            if (file) setAttachment({ file, previewUrl: file.type.startsWith("image/") ? URL.createObjectURL(file) : null });
          }}
        />
        <div className="flex gap-2">
          {!isReply && (
            <Button
              variant="ghost"
              size="sm"
              onClick={() => {
                reset();
                setExpanded(false);
              }}
            >
              Cancel
            </Button>
          )}
          <Button type="submit" size="sm" disabled={sending || (!input.text.trim() && !attachment)}>
            {isReply ? "Reply" : "Comment"}
          </Button>
        </div>
      </div>
    </form>
  );
}

function errorText(failure: unknown): string {
  return backendMessage(failure) ?? "Failed to post comment. Please try again.";
}
