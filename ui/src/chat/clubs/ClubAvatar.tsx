import { useCommunication } from "../../core/providers/CommunicationProvider";
import { cn } from "../../core/ui/cn";

/** The club's picture, else the community icon. */
export function ClubAvatar({ url, className }: { url: string | null; className?: string }) {
  const { clubIcon } = useCommunication();
  return <img src={url || clubIcon} alt="" className={cn("size-10 shrink-0 rounded-xl object-cover", className)} />;
}
