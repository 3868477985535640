import { ImageOff } from "lucide-react";
import { cn } from "../../core/ui/cn";

/** An NFT's picture, or a neutral tile when it has none. */
export function NftImage({ src, alt, className }: { src?: string | null; alt: string; className?: string }) {
  if (!src) {
    return (
      <div className={cn("flex items-center justify-center bg-zinc-200 text-zinc-400 dark:bg-white/10", className)}>
        <ImageOff className="size-1/3" />
      </div>
    );
  }
  return <img src={src} alt={alt} loading="lazy" className={cn("object-cover", className)} />;
}
