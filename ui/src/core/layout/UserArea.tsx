import { openSignIn } from "../auth/AuthProvider";
import { LanguagePicker } from "../i18n/LanguagePicker";
import { isSessionSettling, sessionStore } from "../session/sessionStore";
import { Button } from "../ui/Button";
import { UserMenu } from "./UserMenu";

/**
 * The header's account area. Until the kept session is settled (restored or found missing) it shows a
 * neutral placeholder, never "Sign In": pressing it then would start a second sign-in.
 */
export function UserArea() {
  const user = sessionStore((state) => state.user);
  const settling = sessionStore(isSessionSettling);

  if (settling) {
    return (
      <span
        data-testid="account-area"
        data-state="settling"
        aria-busy="true"
        className="size-9 animate-pulse rounded-full bg-zinc-200 dark:bg-white/10"
      />
    );
  }
  if (!user) {
    return (
      <div data-testid="account-area" data-state="signed-out">
        <Button size="sm" onClick={openSignIn}>
          Sign In
        </Button>
      </div>
    );
  }
  return (
    <div data-testid="account-area" data-state="signed-in" className="flex items-center gap-1.5">
      <LanguagePicker />
      <UserMenu user={user} />
    </div>
  );
}
