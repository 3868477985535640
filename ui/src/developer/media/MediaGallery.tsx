import { useAction, useMutation } from "convex/react";
import { useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import { readImageSize, readVideo } from "../../community/media/readMediaInfo";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import type { DeveloperGame, Media } from "../model/types";
import { uploadGameFile } from "../upload/gameFiles";
import { useFileDrop } from "../upload/useFileDrop";
import { ErrorText, PortalSection } from "../ui/PortalSection";
import { filesThatFit, GALLERY_ACCEPT, GALLERY_LIMIT, galleryKindOf } from "./galleryRules";
import { useDragReorder } from "./useDragReorder";

interface PendingFile {
  id: number;
  name: string;
  progress: number;
  failure?: string;
}

async function measuresOf(file: File, kind: "image" | "video") {
  try {
    if (kind === "image") return await readImageSize(file);
    const { width, height, duration } = await readVideo(file);
    return { width, height, duration: Math.round(duration / 1000) };
  } catch {
    return {};
  }
}

const sameOrder = (a: Media[], b: Media[]) => a.length === b.length && a.every((item, i) => item._id === b[i]._id);

/** Screenshots and trailers: up to twenty, uploaded one after another, ordered by dragging. */
export function MediaGallery({ game }: { game: DeveloperGame }) {
  const getMediaSlot = useAction(api.storage.getMediaUploadUrl);
  const addMedia = useMutation(api.games.addMedia);
  const removeMedia = useMutation(api.games.removeMedia);
  const reorderMedia = useMutation(api.games.reorderMedia);
  const deleteObject = useAction(api.storage.deleteObject);
  const input = useRef<HTMLInputElement>(null);
  const nextId = useRef(0);
  const queue = useRef(Promise.resolve());
  const [pending, setPending] = useState<PendingFile[]>([]);
  const [pendingOrder, setPendingOrder] = useState<Media[] | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  const stored = [...game.media].sort((a, b) => a.order - b.order);
  if (pendingOrder && sameOrder(pendingOrder, stored)) setPendingOrder(null);
  const ordered = pendingOrder && pendingOrder.length === stored.length ? pendingOrder : stored;
  const uploading = pending.filter((file) => !file.failure).length;
  const used = stored.length + uploading;

  const update = (id: number, change: Partial<PendingFile>) =>
    setPending((files) => files.map((file) => (file.id === id ? { ...file, ...change } : file)));

  const uploadOne = async (file: File, id: number) => {
    const kind = galleryKindOf(file.name) ?? "image";
    try {
      // The file is measured while it uploads; a refused upload does not wait for the measuring.
      const [measures, storageKey] = await Promise.all([
        measuresOf(file, kind),
        uploadGameFile((slot) => getMediaSlot({ gameId: game._id, ...slot }), file, {
          onProgress: (progress) => update(id, { progress }),
        }),
      ]);
      await addMedia({
        gameId: game._id,
        kind,
        role: kind === "video" ? "trailer" : "screenshot",
        storageKey,
        mimeType: file.type || "application/octet-stream",
        fileSize: file.size,
        ...measures,
      });
      setPending((files) => files.filter((entry) => entry.id !== id));
    } catch (error) {
      update(id, { failure: failureText(error, "Upload failed") });
    }
  };

  const addFiles = (files: File[]) => {
    const taken = filesThatFit(files, used);
    const entries = taken.map((file) => ({ file, id: nextId.current++ }));
    setPending((current) => [...current, ...entries.map(({ file, id }) => ({ id, name: file.name, progress: 0 }))]);
    for (const { file, id } of entries) queue.current = queue.current.then(() => uploadOne(file, id));
  };

  const reorder = (order: Media[]) => {
    setPendingOrder(order);
    setFailure(null);
    reorderMedia({ gameId: game._id, orderedIds: order.map((item) => item._id) }).catch((error) => {
      setPendingOrder(null);
      setFailure(failureText(error, "Something went wrong. Please try again."));
    });
  };

  const remove = async (item: Media) => {
    setFailure(null);
    try {
      await removeMedia({ mediaId: item._id });
      deleteObject({ gameId: game._id, storageKey: item.storageKey }).catch(() => undefined);
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  };

  const full = used >= GALLERY_LIMIT;
  const { dragging: filesOver, handlers } = useFileDrop(addFiles, full);
  const { shown, itemProps, containerProps } = useDragReorder(ordered, reorder);

  return (
    <PortalSection title="Media" description="Up to 20 screenshots and videos for the store gallery. Drag to reorder.">
      <div
        {...handlers}
        data-testid="media-drop"
        className={cn(
          "mb-4 flex flex-wrap items-center justify-between gap-3 rounded-xl border-2 border-dashed p-4 text-sm",
          filesOver ? "border-brand-500 bg-brand-500/5" : "border-zinc-200 dark:border-white/10",
        )}
      >
        <div>
          <p>{filesOver ? "Drop files here…" : "Drag & drop images or videos here"}</p>
          <p className="text-muted text-xs">{used}/20 used · Screenshots & trailers for the store gallery</p>
        </div>
        <input
          ref={input}
          type="file"
          multiple
          hidden
          accept={GALLERY_ACCEPT}
          aria-label="Media files"
          onChange={(event) => {
            addFiles(Array.from(event.target.files ?? []));
            event.target.value = "";
          }}
        />
        <Button variant="outline" size="sm" disabled={full} onClick={() => input.current?.click()}>
          Choose files
        </Button>
      </div>
      <ul {...containerProps} className="grid touch-none grid-cols-2 gap-3 md:grid-cols-4" aria-label="Gallery">
        {shown.map((item, index) => (
          <li
            key={item._id}
            {...itemProps(index)}
            data-testid="media-item"
            className="group relative cursor-grab overflow-hidden rounded-xl border border-zinc-200 select-none dark:border-white/10"
          >
            {item.kind === "video" ? (
              <video src={assetUrl(item.storageKey)} className="aspect-video w-full object-cover" muted />
            ) : (
              <img src={assetUrl(item.storageKey)} alt="" draggable={false} className="aspect-video w-full object-cover" />
            )}
            {item.kind === "video" && (
              <span className="absolute top-2 left-2 rounded bg-black/70 px-1.5 text-xs text-white">Video</span>
            )}
            <Button
              size="sm"
              variant="secondary"
              className="absolute right-2 bottom-2"
              onPointerDown={(event) => event.stopPropagation()}
              onClick={() => remove(item)}
            >
              Delete
            </Button>
          </li>
        ))}
        {pending.map((file) => (
          <li key={`pending-${file.id}`} className="rounded-xl border border-zinc-200 p-3 text-sm dark:border-white/10">
            <p className="truncate font-medium">{file.name}</p>
            {file.failure ? (
              <p className="text-red-600 dark:text-red-400">
                Failed <span className="block text-xs">{file.failure}</span>
              </p>
            ) : (
              <progress className="w-full" max={1} value={file.progress} aria-label={`${file.name} progress`} />
            )}
          </li>
        ))}
      </ul>
      <div className="mt-2">
        <ErrorText>{failure}</ErrorText>
      </div>
    </PortalSection>
  );
}
