import { cn } from "./cn";

interface UserAvatarProps {
  imageUrl?: string | null;
  initial: string;
  className?: string;
}

/** The user's picture, else the initial on a coloured disc. */
export function UserAvatar({ imageUrl, initial, className }: UserAvatarProps) {
  if (imageUrl) {
    return <img src={imageUrl} alt="" className={cn("size-9 rounded-full object-cover", className)} />;
  }
  return (
    <span
      aria-hidden="true"
      className={cn(
        "flex size-9 items-center justify-center rounded-full bg-gradient-to-br from-brand-500 to-brand-800 font-semibold text-white",
        className,
      )}
    >
      {initial}
    </span>
  );
}
