import { X } from "lucide-react";
import { ExternalLink } from "../../core/host/ExternalLink";
import type { LinkPreview } from "../model/postTypes";

/** A link's image, site, title and description; the composer adds a dismiss button. */
export function LinkPreviewCard({ preview, onDismiss }: { preview: LinkPreview; onDismiss?: () => void }) {
  return (
    <div data-testid="link-preview" className="relative overflow-hidden rounded-xl border border-zinc-200 dark:border-white/10">
      <ExternalLink href={preview.url} className="flex gap-3 hover:bg-zinc-50 dark:hover:bg-white/5">
        {preview.image && <img src={preview.image} alt="" className="h-20 w-28 shrink-0 object-cover" />}
        <div className="min-w-0 py-2 pr-8">
          {preview.siteName && <p className="text-muted truncate text-xs">{preview.siteName}</p>}
          {preview.title && <p className="line-clamp-2 text-sm font-semibold">{preview.title}</p>}
          {preview.description && <p className="text-muted line-clamp-2 text-xs">{preview.description}</p>}
          {!preview.title && !preview.siteName && <p className="truncate text-xs">{preview.url}</p>}
        </div>
      </ExternalLink>
      {onDismiss && (
        <button
          type="button"
          aria-label="Remove link preview"
          onClick={onDismiss}
          className="absolute top-1.5 right-1.5 rounded-full bg-black/50 p-1 text-white hover:bg-black/70"
        >
          <X className="size-3.5" />
        </button>
      )}
    </div>
  );
}
