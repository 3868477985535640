import { assetUrl } from "../../core/config/endpoints";

/** The game's portrait thumbnail in a purchase dialog. */
export function GameThumbnail({ thumbnailUrl, title }: { thumbnailUrl?: string | null; title: string }) {
  return thumbnailUrl ? (
    <img src={assetUrl(thumbnailUrl)} alt={title} className="aspect-[3/4] w-24 shrink-0 rounded-xl object-cover" />
  ) : (
    <div aria-hidden="true" className="aspect-[3/4] w-24 shrink-0 rounded-xl bg-zinc-200 dark:bg-white/10" />
  );
}
