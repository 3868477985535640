import type { ReactNode } from "react";
import { Link } from "react-router";
import { ExternalLink } from "../host/ExternalLink";
import type { MenuEntry } from "../routes/menus";

/** Each product's own mark, from the UI's assets. */
const ICONS = { community: "/assets/grovehall-logo.webp", tournament: "/assets/tournament-logo.webp" };

interface MenuLinkProps {
  entry: MenuEntry;
  className?: string;
  onNavigate?: () => void;
  children?: ReactNode;
}

/** An entry's icon (if any) and label. */
export function MenuEntryContent({ entry }: { entry: MenuEntry }) {
  const icon = entry.icon ? ICONS[entry.icon] : undefined;
  return (
    <>
      {icon && <img src={icon} alt="" aria-hidden="true" className="size-4 rounded object-contain" />}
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
