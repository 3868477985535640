import type { ReactNode } from "react";

interface ListTableProps {
  label: string;
  /** The grid template shared by the header and every row. */
  columnsClass: string;
  columns: string[];
  /** Adds an unlabelled last column for the rows' buttons. */
  withActions?: boolean;
  children: ReactNode;
}

/** A table of rows laid out on one grid, with its header row. */
export function ListTable({ label, columnsClass, columns, withActions = false, children }: ListTableProps) {
  return (
    <div role="table" aria-label={label} className="surface overflow-x-auto">
      <div
        role="row"
        className={`${columnsClass} text-muted border-b border-zinc-200 px-4 py-2 text-xs font-semibold uppercase dark:border-white/10`}
      >
        {columns.map((column) => (
          <span key={column} role="columnheader">
            {column}
          </span>
        ))}
        {withActions && (
          <span role="columnheader" className="sr-only">
            Actions
          </span>
        )}
      </div>
      <div className="divide-y divide-zinc-200 dark:divide-white/10">{children}</div>
    </div>
  );
}
