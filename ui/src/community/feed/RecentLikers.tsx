import type { PersonRef } from "../model/postTypes";
import { PersonAvatar } from "./PersonAvatar";

/** Up to three avatars of the latest likers, overlapping. */
export function RecentLikers({ likers }: { likers: readonly PersonRef[] | undefined }) {
  if (!likers?.length) return null;
  return (
    <div className="flex -space-x-2" aria-label="Recent likes">
      {likers.slice(0, 3).map((liker) => (
        <PersonAvatar
          key={liker.id}
          nickname={liker.nickname}
          avatarUrl={liker.avatarUrl}
          className="size-6 text-[10px] ring-2 ring-white dark:ring-zinc-900"
        />
      ))}
    </div>
  );
}
