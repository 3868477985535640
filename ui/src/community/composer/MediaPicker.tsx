import { ImagePlus, X } from "lucide-react";
import { useRef, useState, type DragEvent } from "react";
import { cn } from "../../core/ui/cn";
import { isVideoType, mediaKindOf } from "../media/mediaKind";
import { MAX_MEDIA_ITEMS, MEDIA_ACCEPT, takeDroppedFiles } from "../model/mediaLimits";
import type { ComposerMedia } from "./composerMedia";
import { useDragReorder } from "./useDragReorder";
import { FieldError } from "../../core/ui/TextField";

interface MediaPickerProps {
  items: readonly ComposerMedia[];
  onAdd: (files: File[]) => void;
  onRemove: (index: number) => void;
  onMove: (from: number, to: number) => void;
}

/** Up to ten images, videos or audio files: dropped or picked, reordered by dragging, removed. */
export function MediaPicker({ items, onAdd, onRemove, onMove }: MediaPickerProps) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { dragging, itemProps } = useDragReorder(onMove);
  const full = items.length >= MAX_MEDIA_ITEMS;

  const take = (files: File[]) => {
    const result = takeDroppedFiles(files, items.length);
    setError(result.error ?? null);
    if (result.taken.length > 0) onAdd(result.taken);
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setOver(false);
    if (!full) take([...event.dataTransfer.files]);
  };

  return (
    <div className="space-y-2">
      <p className="text-sm font-medium">Media (optional)</p>
      {items.length > 0 && (
        <ul className="grid grid-cols-5 gap-2">
          {items.map((item, index) => (
            <li
              key={item.key}
              {...itemProps(index)}
              data-testid="composer-media"
              className={cn(
                "relative aspect-square cursor-grab touch-none overflow-hidden rounded-lg bg-zinc-100 select-none dark:bg-white/10",
                dragging === index && "opacity-50 ring-2 ring-brand-500",
              )}
            >
              <MediaThumb item={item} />
              <button
                type="button"
                aria-label="Remove media"
                onPointerDown={(event) => event.stopPropagation()}
                onClick={() => onRemove(index)}
                className="absolute top-1 right-1 rounded-full bg-black/60 p-0.5 text-white hover:bg-black/80"
              >
                <X className="size-3.5" />
              </button>
            </li>
          ))}
        </ul>
      )}
      {full ? (
        <p className="text-muted text-sm">Maximum 10 files reached. Remove one to add more.</p>
      ) : (
        <button
          type="button"
          onClick={() => input.current?.click()}
          onDragOver={(event) => {
            event.preventDefault();
            setOver(true);
          }}
          onDragLeave={() => setOver(false)}
          onDrop={onDrop}
          className={cn(
            "flex w-full flex-col items-center gap-1 rounded-xl border-2 border-dashed px-4 py-5 text-sm",
            over ? "border-brand-500 bg-brand-500/5" : "border-zinc-300 dark:border-white/15",
          )}
        >
          <ImagePlus className="text-muted size-6" />
          <span>{over ? "Drop files here" : "Drag & drop or click to add media"}</span>
          <span className="text-muted text-xs">{items.length}/10 · images, videos & audio · max 20 MB each</span>
        </button>
      )}
      <input
        ref={input}
        type="file"
        multiple
        accept={MEDIA_ACCEPT}
        aria-label="Add media"
        className="hidden"
        onChange={(event) => {
          take([...(event.target.files ?? [])]);
          event.target.value = "";
        }}
      />
      <FieldError message={error ?? undefined} />
    </div>
  );
}

function MediaThumb({ item }: { item: ComposerMedia }) {
  const name = item.kind === "new" ? item.file.name : item.media.url;
  const video = item.kind === "new" ? item.file.type.startsWith("video/") : isVideoType(item.media.type);
  const gif = mediaKindOf(name) === "gif" || (item.kind === "existing" && item.media.type.endsWith("gif"));
  const source = item.kind === "new" ? item.previewUrl : item.media.thumbnailUrl || item.media.url;
  return (
    <>
      {source &&
        (video && item.kind === "new" ? (
          <video src={source} muted className="size-full object-cover" />
        ) : (
          <img src={source} alt="" draggable={false} className="size-full object-cover" />
        ))}
      {!source && <span className="text-muted flex size-full items-center justify-center p-1 text-center text-[10px] break-all">{name}</span>}
      {(gif || video) && (
        <span className="absolute bottom-1 left-1 rounded bg-black/60 px-1 text-[10px] font-semibold text-white">
          {gif ? "GIF" : "Video"}
        </span>
      )}
    </>
  );
}
