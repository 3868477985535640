import type { AnchorHTMLAttributes, MouseEvent } from "react";
import { openExternal } from "./openExternal";

type ExternalLinkProps = Omit<AnchorHTMLAttributes<HTMLAnchorElement>, "href" | "target" | "rel"> & { href: string };

/** A link to an outside page; the click is handed to `openExternal` so the host can use the system browser. */
export function ExternalLink({ href, onClick, children, ...rest }: ExternalLinkProps) {
  const handleClick = (event: MouseEvent<HTMLAnchorElement>) => {
    onClick?.(event);
    event.preventDefault();
    void openExternal(href);
  };
  return (
    <a {...rest} href={href} target="_blank" rel="noopener noreferrer" onClick={handleClick}>
      {children}
    </a>
  );
}
