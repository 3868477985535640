import { openSignIn } from "../auth/AuthProvider";
import { LanguagePicker } from "../i18n/LanguagePicker";
import { sessionStore } from "../session/sessionStore";
import { Button } from "../ui/Button";
import { UserMenu } from "./UserMenu";

export function UserArea() {
  const user = sessionStore((state) => state.user);
  const isLoading = sessionStore((state) => state.isLoading || !state.isInitialized);

  if (isLoading) {
    return <span data-testid="user-placeholder" className="size-9 animate-pulse rounded-full bg-zinc-200 dark:bg-white/10" />;
  }
  if (!user) {
    return (
      <Button size="sm" onClick={openSignIn}>
        Sign In
      </Button>
    );
  }
  return (
    <div className="flex items-center gap-1.5">
      <LanguagePicker />
      <UserMenu user={user} />
    </div>
  );
}
