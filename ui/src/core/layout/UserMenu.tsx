import { LogOut, Settings, Wallet } from "lucide-react";
import { Popover } from "radix-ui";
import { useState } from "react";
import { Link } from "react-router";
import { modalStore } from "../modals/modalStore";
import { signOut } from "../session/loadSession";
import type { SessionUser } from "../session/sessionUser";
import { ROLE_LABELS, userInitial } from "../session/sessionUser";
import { ACCOUNT_MENU } from "../routes/menus";
import { PATHS } from "../routes/paths";
import { CopyButton } from "../ui/CopyButton";
import { shortenAddress } from "../ui/shortenAddress";
import { UserAvatar } from "../ui/UserAvatar";
import { MenuLink } from "./MenuLink";
import { useDisplayedWallet } from "./useDisplayedWallet";

const itemClass =
  "flex w-full items-center gap-2 rounded-lg px-3 py-2 text-sm text-zinc-700 hover:bg-zinc-100 dark:text-zinc-200 dark:hover:bg-white/10";

export function UserMenu({ user }: { user: SessionUser }) {
  const [open, setOpen] = useState(false);
  const wallet = useDisplayedWallet();
  const close = () => setOpen(false);
  const initial = userInitial(user);

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger aria-label="Open user menu" className="rounded-full focus-visible:outline-2 focus-visible:outline-brand-500">
        <UserAvatar imageUrl={user.avatarUrl} initial={initial} />
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content align="end" sideOffset={10} className="surface z-50 w-72 p-2 shadow-xl dark:bg-zinc-900">
          <div className="flex items-center gap-3 p-2">
            <UserAvatar imageUrl={user.avatarUrl} initial={initial} className="size-11 text-lg" />
            <div className="min-w-0">
              <div className="flex items-center gap-2">
                <span className="truncate font-semibold">{user.nickname || user.email}</span>
                <span className="rounded-full bg-brand-100 px-2 py-0.5 text-[11px] font-semibold text-brand-700 dark:bg-brand-500/20 dark:text-brand-300">
                  {ROLE_LABELS[user.role]}
                </span>
              </div>
              <p className="text-muted truncate text-xs">{user.email}</p>
            </div>
          </div>

          <div className="my-1 rounded-xl bg-zinc-50 p-2 dark:bg-white/5">
            {wallet ? (
              <div className="flex items-center justify-between gap-2">
                <Link to={PATHS.ACCOUNT_WEB3_WALLET} onClick={close} className="flex items-center gap-2 font-mono text-sm">
                  <Wallet className="size-4 text-brand-500" />
                  {shortenAddress(wallet)}
                </Link>
                <CopyButton text={wallet} label="Copy wallet address" />
              </div>
            ) : (
              <Link to={PATHS.CONNECT_WALLET} onClick={close} className={itemClass}>
                <Wallet className="size-4 text-brand-500" />
                Connect Wallet
              </Link>
            )}
          </div>

          <nav aria-label="Account menu" className="py-1">
            {ACCOUNT_MENU.map((entry) => (
              <MenuLink key={entry.path} entry={entry} className={itemClass} onNavigate={close} />
            ))}
          </nav>
          <div className="border-t border-zinc-200 pt-1 dark:border-white/10">
            <button
              type="button"
              className={itemClass}
              onClick={() => {
                close();
                modalStore.getState().onOpen("Preferences");
              }}
            >
              <Settings className="size-4" />
              Preferences
            </button>
            <button
              type="button"
              className={itemClass}
              onClick={() => {
                close();
                void signOut();
              }}
            >
              <LogOut className="size-4" />
              Logout
            </button>
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
