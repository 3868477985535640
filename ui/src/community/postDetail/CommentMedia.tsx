import { isVideoType } from "../media/mediaKind";
import type { PostMedia } from "../model/postTypes";

/** A comment's files at full width: videos with controls, images at their stated proportions. */
export function CommentMedia({ media }: { media: readonly PostMedia[] | undefined }) {
  if (!media?.length) return null;
  return (
    <div className="mt-2 space-y-2">
      {media.map((item, index) =>
        isVideoType(item.type) ? (
          <video key={index} src={item.url} poster={item.thumbnailUrl} controls className="w-full rounded-lg" />
        ) : (
          <img
            key={index}
            src={item.url}
            alt=""
            width={item.width || 600}
            height={item.height || 400}
            loading="lazy"
            className="h-auto w-full rounded-lg"
          />
        ),
      )}
    </div>
  );
}
