import type { ReactNode } from "react";

/** A tab's content on the left and the side panel on the right (stacked on small screens). */
export function TabColumns({ aside, children }: { aside: ReactNode; children: ReactNode }) {
  return (
    <div className="mt-6 grid gap-8 lg:grid-cols-[minmax(0,1fr)_22rem]">
      <div className="min-w-0 space-y-6">{children}</div>
      {aside}
    </div>
  );
}
