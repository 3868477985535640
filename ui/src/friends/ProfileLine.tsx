import type { ReactNode } from "react";
import { UserAvatar } from "../core/ui/UserAvatar";
import { displayName, type ProfileSummary } from "./friendTypes";

/** Avatar, nickname and "@handle" (or another line) of a profile, with room for a badge or a presence dot. */
export function ProfileLine({ user, subtitle, avatarOverlay, trailing, large }: {
  user: ProfileSummary;
  /** Shown under the name instead of the handle. */
  subtitle?: string;
  avatarOverlay?: ReactNode;
  trailing?: ReactNode;
  large?: boolean;
}) {
  const name = displayName(user);
  return (
    <div className="flex min-w-0 flex-1 items-center gap-3">
      <span className="relative shrink-0">
        <UserAvatar
          imageUrl={user.avatarUrl}
          initial={name.charAt(0).toUpperCase()}
          className={large ? "size-16 text-xl" : undefined}
        />
        {avatarOverlay}
      </span>
      <span className="min-w-0 flex-1 text-left">
        <span className="block truncate text-sm font-medium">{name}</span>
        <span className="text-muted block truncate text-xs">{subtitle ?? `@${user.identifier}`}</span>
      </span>
      {trailing}
    </div>
  );
}
