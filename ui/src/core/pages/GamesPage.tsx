export function GamesPage() {
  return (
    <section className="mx-auto max-w-6xl px-4 py-12">
      <h1 className="text-3xl font-bold tracking-tight">Games</h1>
      <p className="text-muted mt-2">Browse all available games</p>
    </section>
  );
}
