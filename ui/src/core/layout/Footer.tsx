import { Link } from "react-router";
import { modalStore } from "../modals/modalStore";
import type { ModalName } from "../modals/modalNames";
import { FOOTER_COLUMNS } from "../routes/menus";
import { PATHS } from "../routes/paths";
import { ThemeSwitcher } from "../theme/ThemeSwitcher";
import { Logo } from "./Logo";
import { MenuLink } from "./MenuLink";
import { NodeStatusPanel } from "./NodeStatusPanel";

const LEGAL: { label: string; modal: ModalName }[] = [
  { label: "Privacy Policy", modal: "Privacy" },
  { label: "Terms of Service", modal: "Terms" },
  { label: "Contact", modal: "Contact" },
];

const linkClass = "text-sm text-zinc-600 hover:text-zinc-900 dark:text-zinc-400 dark:hover:text-white";

export function Footer() {
  return (
    <footer className="mt-16 border-t border-zinc-200/70 bg-white/75 dark:border-white/10 dark:bg-ink-950/75">
      <div className="mx-auto max-w-7xl px-4 py-10">
        <div className="grid gap-8 sm:grid-cols-3 lg:grid-cols-6">
          <div>
            <Logo withName />
          </div>
          {FOOTER_COLUMNS.map((column) => (
            <div key={column.title}>
              <h2 className="mb-3 text-sm font-semibold">{column.title}</h2>
              <ul className="space-y-2">
                {column.entries.map((entry) => (
                  <li key={entry.label}>
                    <MenuLink entry={entry} className={linkClass} />
                  </li>
                ))}
              </ul>
            </div>
          ))}
          <div>
            <h2 className="mb-3 text-sm font-semibold">Legal</h2>
            <ul className="space-y-2">
              {LEGAL.map(({ label, modal }) => (
                <li key={modal}>
                  <button type="button" className={linkClass} onClick={() => modalStore.getState().onOpen(modal)}>
                    {label}
                  </button>
                </li>
              ))}
            </ul>
          </div>
        </div>
        <div className="mt-8">
          <NodeStatusPanel />
        </div>
        <div className="mt-8 flex flex-wrap items-center justify-between gap-4 border-t border-zinc-200/70 pt-6 dark:border-white/10">
          <p className="text-muted text-xs">© {new Date().getFullYear()} Talvo Games. All rights reserved.</p>
          <div className="flex items-center gap-4">
            <Link to={PATHS.DASHBOARD} className={linkClass}>
              Admin
            </Link>
            <Link to={PATHS.DEVELOPER} className={linkClass}>
              Developer
            </Link>
            <ThemeSwitcher />
          </div>
        </div>
      </div>
    </footer>
  );
}
