import { Menu, Rocket } from "lucide-react";
import { useState } from "react";
import { NavLink } from "react-router";
import { ChatButton } from "../../chat/ChatButton";
import { SignedInOnly } from "../../chat/SignedInOnly";
import { isNativeHost } from "../host/nativeHost";
import { modalStore } from "../modals/modalStore";
import { MAIN_MENU, type MenuEntry } from "../routes/menus";
import { PATHS } from "../routes/paths";
import { Button } from "../ui/Button";
import { cn } from "../ui/cn";
import { Logo } from "./Logo";
import { MenuEntryContent, MenuLink } from "./MenuLink";
import { SideDrawer } from "./SideDrawer";
import { UserArea } from "./UserArea";

const HEADER_ENTRIES: readonly MenuEntry[] = [
  { label: "Games", path: PATHS.HOME },
  { label: "Browse", path: PATHS.BROWSE },
  ...MAIN_MENU.slice(1),
];

const linkClass =
  "inline-flex items-center gap-1.5 rounded-full px-3 py-1.5 text-sm font-medium text-zinc-600 transition-colors hover:bg-zinc-100 hover:text-zinc-900 dark:text-zinc-300 dark:hover:bg-white/10 dark:hover:text-white";

export function Header() {
  const [drawerOpen, setDrawerOpen] = useState(false);
  const inHost = isNativeHost();

  return (
    <header className="sticky top-0 z-40 border-b border-zinc-200/70 bg-white/95 dark:border-white/10 dark:bg-ink-950/90">
      <div className="mx-auto flex h-16 max-w-7xl items-center gap-3 px-4">
        <button
          type="button"
          aria-label="Open menu"
          onClick={() => setDrawerOpen(true)}
          className="rounded-lg p-2 text-zinc-600 hover:bg-zinc-100 md:hidden dark:text-zinc-300 dark:hover:bg-white/10"
        >
          <Menu className="size-5" />
        </button>
        <Logo />
        <nav aria-label="Main" className="hidden items-center gap-1 md:flex">
          {HEADER_ENTRIES.map((entry) =>
            entry.external ? (
              <MenuLink key={entry.label} entry={entry} className={linkClass} />
            ) : (
              <NavLink
                key={entry.label}
                to={entry.path}
                end={entry.path === PATHS.HOME}
                className={({ isActive }) =>
                  cn(linkClass, isActive && "bg-zinc-100 text-zinc-900 dark:bg-white/10 dark:text-white")
                }
              >
                <MenuEntryContent entry={entry} />
              </NavLink>
            ),
          )}
        </nav>
        <div className="ml-auto flex items-center gap-2">
          <SignedInOnly>
            <ChatButton />
          </SignedInOnly>
          <UserArea />
          {!inHost && (
            <Button size="sm" variant="outline" onClick={() => modalStore.getState().onOpen("OpenLauncher")}>
              <Rocket className="size-4" />
              Open launcher
            </Button>
          )}
        </div>
      </div>
      <SideDrawer open={drawerOpen} onOpenChange={setDrawerOpen} />
    </header>
  );
}
