import { useRef } from "react";
import { NftImage } from "./NftImage";

/** The NFT's image; its animation, when it has one, plays while the pointer is over it and rewinds after. */
export function NftMedia({ image, animation, name }: { image?: string; animation?: string | null; name: string }) {
  const video = useRef<HTMLVideoElement>(null);
  if (!animation) return <NftImage src={image} alt={name} className="aspect-square w-full rounded-2xl" />;
  return (
    <video
      ref={video}
      src={animation}
      poster={image}
      muted
      loop
      playsInline
      className="aspect-square w-full rounded-2xl object-cover"
      onMouseEnter={() => void video.current?.play().catch(() => {})}
      onMouseLeave={() => {
        if (!video.current) return;
        video.current.pause();
        video.current.currentTime = 0;
      }}
    />
  );
}
