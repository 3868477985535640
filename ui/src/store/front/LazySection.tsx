import { useEffect, useRef, useState, type ReactNode } from "react";

/**
 * Creates its content once it comes within 300 px of the viewport and keeps it afterwards; until then an
 * empty block of `minHeight` holds its place.
 */
export function LazySection({ minHeight, children }: { minHeight: number; children: ReactNode }) {
  const placeholder = useRef<HTMLDivElement>(null);
  const [shown, setShown] = useState(() => typeof IntersectionObserver === "undefined");

  useEffect(() => {
    const target = placeholder.current;
    if (shown || !target) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setShown(true);
      },
      { rootMargin: "300px 0px", threshold: 0 },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [shown]);

  if (shown) return <>{children}</>;
  return <div ref={placeholder} aria-hidden="true" style={{ minHeight }} />;
}
