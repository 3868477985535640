import type { ReactNode } from "react";
import { Link } from "react-router";

interface StoreSectionProps {
  title: string;
  /** A "Browse all"-style link beside the heading. */
  link?: { label: string; to: string };
  children: ReactNode;
}

/** One row of the store front: a heading and its content. */
export function StoreSection({ title, link, children }: StoreSectionProps) {
  return (
    <section aria-label={title} className="space-y-4">
      <div className="flex items-end justify-between gap-4">
        <h2 className="text-2xl font-bold tracking-tight">{title}</h2>
        {link && (
          <Link to={link.to} className="text-sm font-medium text-brand-600 hover:underline dark:text-brand-300">
            {link.label}
          </Link>
        )}
      </div>
      {children}
    </section>
  );
}
