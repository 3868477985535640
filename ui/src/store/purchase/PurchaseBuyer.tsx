import { sessionStore } from "../../core/session/sessionStore";
import { userInitial } from "../../core/session/sessionUser";
import { UserAvatar } from "../../core/ui/UserAvatar";

/** The signed-in buyer's avatar and nickname, above "Payment Detail". */
export function PurchaseBuyer() {
  const user = sessionStore((state) => state.user);
  return (
    <div className="flex items-center gap-3">
      <UserAvatar imageUrl={user?.avatarUrl} initial={userInitial(user, "?")} className="size-10" />
      <span className="font-semibold">{user?.nickname || user?.email}</span>
    </div>
  );
}
