/** Stands in for a screen that a later feature area provides. */
export function PendingScreen({ title }: { title: string }) {
  return (
    <section className="mx-auto max-w-6xl px-4 py-12">
      <h1 className="text-3xl font-bold tracking-tight">{title}</h1>
    </section>
  );
}

/** A screen that deliberately shows nothing. */
export function EmptyScreen() {
  return <section className="mx-auto max-w-6xl px-4 py-12" />;
}
