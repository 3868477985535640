import type { ReactNode } from "react";

export function ViewFooter({ children }: { children: ReactNode }) {
  return <p className="text-muted mt-5 text-center text-sm">{children}</p>;
}

export function TextButton({ children, onClick }: { children: ReactNode; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="font-medium text-brand-600 hover:underline disabled:opacity-50 dark:text-brand-400"
    >
      {children}
    </button>
  );
}
