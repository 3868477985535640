import { useMutation } from "convex/react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import { LinkPreviewCard } from "../feed/LinkPreviewCard";
import { UPLOAD_FAILED, uploadMediaOrNull } from "../media/uploadPostMedia";
import { useMediaUploadServices } from "../media/useMediaUploadServices";
import { ClubRole } from "../model/clubRole";
import type { PostDetail, Thread } from "../model/postTypes";
import { existingMedia, moveItem, pickedMedia, releasePreview, splitForSubmit, type ComposerMedia } from "./composerMedia";
import { MediaPicker } from "./MediaPicker";
import { composerBlock, createPostArgs, updatePostArgs, type ComposerFields } from "./postSubmission";
import { ToggleSwitch } from "./ToggleSwitch";
import { useLinkPreview } from "./useLinkPreview";
import { FieldError } from "../../core/ui/TextField";

interface PostFormProps {
  clubId: string;
  role: number;
  threads: readonly Thread[];
  /** Present in edit mode. */
  post?: PostDetail;
  onDone: () => void;
}

const FIELD =
  "w-full rounded-xl border border-zinc-300 bg-transparent px-3 py-2 text-sm outline-none focus:border-brand-500 dark:border-white/15";

export function PostForm({ clubId, role, threads, post, onDone }: PostFormProps) {
  const editing = post !== undefined;
  const [threadId, setThreadId] = useState<string | null>(null);
  const [fields, setFields] = useState<ComposerFields>({
    title: post?.title ?? "",
    content: post?.content ?? "",
    isClubNotice: false,
    allowComments: true,
    allowLikes: true,
  });
  const [items, setItems] = useState<ComposerMedia[]>(() => (post?.media ?? []).map(existingMedia));
  const [submitting, setSubmitting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { preview, dismiss } = useLinkPreview(fields.content, post?.ogData ?? null);
  const services = useMediaUploadServices();
  const createPost = useMutation(api.post.createPost);
  const updatePost = useMutation(api.post.updatePost);

  // Local previews are released when the composer closes.
  const itemsRef = useRef(items);
  itemsRef.current = items;
  useEffect(() => () => itemsRef.current.forEach(releasePreview), []);

  const set = (changes: Partial<ComposerFields>) => setFields((current) => ({ ...current, ...changes }));
  const block = composerBlock(fields, items.length, editing || threadId !== null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!block.canSubmit || submitting) return;
    setSubmitting(true);
    setError(null);
    const { newFiles, keepMedia } = splitForSubmit(items);
    const uploaded = await uploadMediaOrNull(newFiles, services);
    if (uploaded === null) {
      setError(UPLOAD_FAILED);
      setSubmitting(false);
      return;
    }
    try {
      if (post) await updatePost(updatePostArgs(fields, post.id, preview, keepMedia, uploaded));
      else await createPost(createPostArgs(fields, { clubId, threadId: threadId! }, preview, uploaded));
      onDone();
    } catch (failure) {
      console.error(editing ? "Saving the post failed" : "Creating the post failed", failure);
      setError(editing ? "Failed to save changes. Please try again." : "Failed to create post. Please try again.");
      setSubmitting(false);
    }
  };

  return (
    <form onSubmit={submit} className="mt-4 space-y-4">
      {!editing && (
        <fieldset>
          <legend className="mb-2 text-sm font-medium">Thread</legend>
          <div className="flex flex-wrap gap-2">
            {threads.map((thread) => (
              <button
                key={thread.id}
                type="button"
                aria-pressed={thread.id === threadId}
                onClick={() => setThreadId(thread.id)}
                className={cn(
                  "rounded-full border px-3 py-1 text-sm",
                  thread.id === threadId
                    ? "border-brand-600 bg-brand-600 text-white"
                    : "border-zinc-300 hover:bg-zinc-100 dark:border-white/15 dark:hover:bg-white/10",
                )}
              >
                {thread.name}
              </button>
            ))}
          </div>
        </fieldset>
      )}
      <div>
        <input
          aria-label="Title"
          value={fields.title}
          onChange={(event) => set({ title: event.target.value })}
          placeholder={fields.isClubNotice ? "Title (required)" : "Title (optional)"}
          className={FIELD}
        />
        {block.titleError && <p className="mt-1 text-xs text-red-600">{block.titleError}</p>}
      </div>
      <textarea
        aria-label="Content"
        value={fields.content}
        onChange={(event) => set({ content: event.target.value })}
        placeholder="What's on your mind?"
        rows={5}
        className={FIELD}
      />
      {preview && <LinkPreviewCard preview={preview} onDismiss={dismiss} />}
      <MediaPicker
        items={items}
        onAdd={(files) => setItems((current) => [...current, ...files.map(pickedMedia)])}
        onRemove={(index) =>
          setItems((current) => {
            releasePreview(current[index]);
            return current.filter((_, position) => position !== index);
          })
        }
        onMove={(from, to) => setItems((current) => moveItem(current, from, to))}
      />
      {!editing && role >= ClubRole.Moderator && (
        <div className="space-y-1 rounded-xl border border-zinc-200 p-3 dark:border-white/10">
          <ToggleSwitch
            label="Club Notice"
            hint="Pin this as an official notice"
            checked={fields.isClubNotice}
            onChange={(isClubNotice) => set({ isClubNotice })}
          />
          {fields.isClubNotice && (
            <>
              <ToggleSwitch
                label="Allow Comments"
                hint="Let members comment"
                checked={fields.allowComments}
                onChange={(allowComments) => set({ allowComments })}
              />
              <ToggleSwitch
                label="Allow Likes"
                hint="Let members like this notice"
                checked={fields.allowLikes}
                onChange={(allowLikes) => set({ allowLikes })}
              />
            </>
          )}
        </div>
      )}
      {block.contentHint && <p className="text-muted text-xs">{block.contentHint}</p>}
      <FieldError message={error ?? undefined} />
      <div className="flex justify-end">
        <Button type="submit" disabled={!block.canSubmit || submitting}>
          {submitting ? "Posting…" : editing ? "Save Changes" : "Create Post"}
        </Button>
      </div>
    </form>
  );
}
