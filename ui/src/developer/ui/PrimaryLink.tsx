import type { ReactNode } from "react";
import { Link } from "react-router";

/** A link drawn as the page's main button ("+ New Game", "Create your first game"). */
export function PrimaryLink({ to, children }: { to: string; children: ReactNode }) {
  return (
    <Link to={to} className="bg-brand-600 hover:bg-brand-700 rounded-xl px-4 py-2 text-sm font-medium text-white">
      {children}
    </Link>
  );
}
