import { Swords, UsersRound } from "lucide-react";
import type { ReactNode } from "react";
import { Link } from "react-router";
import { ExternalLink } from "../host/ExternalLink";
import type { MenuEntry } from "../routes/menus";

const ICONS = { community: UsersRound, tournament: Swords };

interface MenuLinkProps {
  entry: MenuEntry;
  className?: string;
  onNavigate?: () => void;
  children?: ReactNode;
}

/** An entry's icon (if any) and label. */
export function MenuEntryContent({ entry }: { entry: MenuEntry }) {
  const Icon = entry.icon ? ICONS[entry.icon] : undefined;
  return (
    <>
      {Icon && <Icon aria-hidden="true" className="size-4" />}
      {entry.label}
    </>
  );
}

/** A menu entry: client-side navigation, or a new tab for external entries. */
export function MenuLink({ entry, className, onNavigate, children }: MenuLinkProps) {
  const content = children ?? <MenuEntryContent entry={entry} />;
  if (entry.external) {
    return (
      <ExternalLink href={entry.path} className={className} onClick={onNavigate}>
        {content}
      </ExternalLink>
    );
  }
  return (
    <Link to={entry.path} className={className} onClick={onNavigate}>
      {content}
    </Link>
  );
}
