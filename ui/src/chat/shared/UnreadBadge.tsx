import { cn } from "../../core/ui/cn";
import { unreadBadgeText } from "./unreadBadgeText";

/** A count of unread messages; nothing when there are none. */
export function UnreadBadge({ count, className }: { count: number; className?: string }) {
  const text = unreadBadgeText(count);
  if (text === null) return null;
  return (
    <span
      data-testid="unread-badge"
      className={cn("min-w-5 rounded-full bg-red-500 px-1.5 text-center text-[11px] leading-5 font-semibold text-white", className)}
    >
      {text}
    </span>
  );
}
