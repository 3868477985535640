import { ChevronLeft, ChevronRight, X } from "lucide-react";
import { Dialog } from "radix-ui";
import type { KeyboardEvent } from "react";
import type { PostMedia } from "../model/postTypes";
import { isVideoType } from "./mediaKind";

interface MediaViewerProps {
  media: readonly PostMedia[];
  /** The item shown, or null while closed. */
  index: number | null;
  onIndexChange: (index: number | null) => void;
}

/**
 * Media full screen, one at a time, wrapping around at both ends. It is a dialog layer of its own, so
 * Escape closes only the viewer when it opens over another dialog.
 */
export function MediaViewer({ media, index, onIndexChange }: MediaViewerProps) {
  const open = index !== null && media.length > 0;
  const current = open ? index % media.length : 0;
  const step = (by: number) => onIndexChange((current + by + media.length) % media.length);
  const item = media[current];

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowLeft") step(-1);
    else if (event.key === "ArrowRight") step(1);
  };

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onIndexChange(null)}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-[60] bg-black/90" />
        <Dialog.Content
          data-testid="media-viewer"
          onKeyDown={onKeyDown}
          className="fixed inset-0 z-[60] flex items-center justify-center outline-none"
        >
          <Dialog.Title className="sr-only">Media</Dialog.Title>
          <Dialog.Description className="sr-only">Use the arrow keys to move between items.</Dialog.Description>
          <p className="absolute top-4 left-1/2 -translate-x-1/2 rounded-full bg-white/10 px-3 py-1 text-sm text-white">
            {current + 1} / {media.length}
          </p>
          <Dialog.Close aria-label="Close" className="absolute top-4 right-4 rounded-full p-2 text-white hover:bg-white/10">
            <X className="size-6" />
          </Dialog.Close>
          {media.length > 1 && (
            <>
              <ViewerButton label="Previous" onClick={() => step(-1)} className="left-4" Icon={ChevronLeft} />
              <ViewerButton label="Next" onClick={() => step(1)} className="right-4" Icon={ChevronRight} />
            </>
          )}
          {item &&
            (isVideoType(item.type) ? (
              <video key={item.url} src={item.url} poster={item.thumbnailUrl} controls className="max-h-[90vh] max-w-[90vw]" />
            ) : (
              <img key={item.url} src={item.url} alt="" className="max-h-[90vh] max-w-[90vw] object-contain" />
            ))}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

function ViewerButton({
  label,
  onClick,
  className,
  Icon,
}: {
  label: string;
  onClick: () => void;
  className: string;
  Icon: typeof ChevronLeft;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={`absolute top-1/2 -translate-y-1/2 rounded-full bg-white/10 p-3 text-white hover:bg-white/20 ${className}`}
    >
      <Icon className="size-6" />
    </button>
  );
}
