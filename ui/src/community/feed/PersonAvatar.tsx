import { UserAvatar } from "../../core/ui/UserAvatar";
import { initialsOf } from "./initials";

/** A member's picture, else the first two letters of the nickname. */
export function PersonAvatar({
  nickname,
  avatarUrl,
  className = "size-9 text-xs",
}: {
  nickname?: string | null;
  avatarUrl?: string | null;
  className?: string;
}) {
  return <UserAvatar imageUrl={avatarUrl} initial={initialsOf(nickname)} className={className} />;
}
