import type { ReactNode } from "react";

/** A section title with a small eyebrow line above it. */
export function SectionHeading({ eyebrow, children }: { eyebrow?: ReactNode; children: ReactNode }) {
  return (
    <header className="mb-4">
      {eyebrow && <p className="text-xs font-semibold tracking-wide text-brand-500 uppercase">{eyebrow}</p>}
      <h2 className="text-xl font-semibold">{children}</h2>
    </header>
  );
}
