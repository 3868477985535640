/** Grey bars standing in for table rows while a list loads. */
export function PlaceholderRows({ count }: { count: number }) {
  return (
    <>
      {Array.from({ length: count }, (_, index) => (
        <div key={index} role="row" aria-label="Loading" className="px-4 py-3">
          <div className="h-12 animate-pulse rounded-lg bg-zinc-100 dark:bg-white/10" />
        </div>
      ))}
    </>
  );
}
