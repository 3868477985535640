/** The community sections that show only their heading. */
export function CommunityHeadingScreen({ title }: { title: string }) {
  return (
    <section className="mx-auto max-w-6xl px-4 py-12">
      <h1 className="text-3xl font-bold tracking-tight">{title}</h1>
    </section>
  );
}
