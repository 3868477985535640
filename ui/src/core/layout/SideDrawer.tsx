import { LogIn, LogOut, X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { Dialog } from "radix-ui";
import type { ReactNode } from "react";
import { openSignIn } from "../auth/AuthProvider";
import { signOut } from "../session/loadSession";
import { isSessionSettling, sessionStore } from "../session/sessionStore";
import { userInitial } from "../session/sessionUser";
import { ACCOUNT_MENU, HELPER_MENU, MAIN_MENU, type MenuEntry } from "../routes/menus";
import { PATHS } from "../routes/paths";
import { Button } from "../ui/Button";
import { UserAvatar } from "../ui/UserAvatar";
import { MenuLink } from "./MenuLink";

const EXPLORE: readonly MenuEntry[] = [{ label: "Games", path: PATHS.HOME }, ...MAIN_MENU.slice(1)];

const entryClass =
  "flex items-center gap-2 rounded-lg px-3 py-2 text-sm font-medium text-zinc-700 hover:bg-zinc-100 dark:text-zinc-200 dark:hover:bg-white/10";

function Group({ title, entries, onNavigate }: { title?: string; entries: readonly MenuEntry[]; onNavigate: () => void }) {
  return (
    <div className="py-2">
      {title && <p className="text-muted px-3 pb-1 text-xs font-semibold tracking-wide uppercase">{title}</p>}
      {entries.map((entry) => (
        <MenuLink key={entry.label} entry={entry} className={entryClass} onNavigate={onNavigate} />
      ))}
    </div>
  );
}

interface SideDrawerProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** The small-screen menu; choosing an entry closes it. */
export function SideDrawer({ open, onOpenChange }: SideDrawerProps) {
  const user = sessionStore((state) => state.user);
  const settling = sessionStore(isSessionSettling);
  const close = () => onOpenChange(false);
  const section = (content: ReactNode) => <div className="border-t border-zinc-200 dark:border-white/10">{content}</div>;

  return (
    <Dialog.Root open={open} onOpenChange={onOpenChange}>
      <AnimatePresence>
        {open && (
          <Dialog.Portal forceMount>
            <Dialog.Overlay asChild forceMount>
              <motion.div
                className="fixed inset-0 z-50 bg-black/50"
                initial={{ opacity: 0 }}
                animate={{ opacity: 1 }}
                exit={{ opacity: 0 }}
              />
            </Dialog.Overlay>
            <Dialog.Content asChild forceMount>
              <motion.aside
                className="fixed inset-y-0 left-0 z-50 flex w-80 max-w-[85vw] flex-col overflow-y-auto bg-white p-4 shadow-2xl dark:bg-zinc-950"
                initial={{ x: "-100%" }}
                animate={{ x: 0 }}
                exit={{ x: "-100%" }}
                transition={{ type: "tween", duration: 0.2 }}
              >
                <div className="flex items-start justify-between">
                  <div>
                    <Dialog.Title className="text-xl font-bold">Welcome</Dialog.Title>
                    <Dialog.Description className="text-muted text-sm">Discover, Sell, and Collect NFTs</Dialog.Description>
                  </div>
                  <Dialog.Close aria-label="Close" className="rounded-lg p-1.5 hover:bg-zinc-100 dark:hover:bg-white/10">
                    <X className="size-5" />
                  </Dialog.Close>
                </div>

                <div className="my-4">
                  {user ? (
                    <div className="flex items-center gap-3">
                      <UserAvatar imageUrl={user.avatarUrl} initial={userInitial(user)} className="size-11" />
                      <div className="min-w-0">
                        <p className="truncate font-semibold">{user.nickname || user.email}</p>
                        <p className="text-muted truncate text-xs">{user.email}</p>
                      </div>
                    </div>
                  ) : settling ? (
                    <span aria-busy="true" className="block h-9 w-full animate-pulse rounded-lg bg-zinc-200 dark:bg-white/10" />
                  ) : (
                    <Button
                      className="w-full"
                      onClick={() => {
                        close();
                        openSignIn();
                      }}
                    >
                      <LogIn className="size-4" />
                      Sign In
                    </Button>
                  )}
                </div>

                {section(<Group title="Explore" entries={EXPLORE} onNavigate={close} />)}
                {user && section(<Group title="Account" entries={ACCOUNT_MENU} onNavigate={close} />)}
                {section(<Group entries={HELPER_MENU} onNavigate={close} />)}
                {user &&
                  section(
                    <button
                      type="button"
                      className={`${entryClass} mt-2 w-full`}
                      onClick={() => {
                        close();
                        void signOut();
                      }}
                    >
                      <LogOut className="size-4" />
                      Sign Out
                    </button>,
                  )}
              </motion.aside>
            </Dialog.Content>
          </Dialog.Portal>
        )}
      </AnimatePresence>
    </Dialog.Root>
  );
}
