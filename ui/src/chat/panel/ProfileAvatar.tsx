import { useCommunication } from "../../core/providers/CommunicationProvider";
import { userInitial } from "../../core/session/sessionUser";
import { UserAvatar } from "../../core/ui/UserAvatar";

/** The signed-in user's avatar. */
export function ProfileAvatar({ className }: { className?: string }) {
  const { currentUser } = useCommunication();
  if (!currentUser) return null;
  return <UserAvatar imageUrl={currentUser.avatarUrl} initial={userInitial(currentUser)} className={className} />;
}
