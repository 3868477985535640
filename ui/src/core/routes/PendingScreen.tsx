/** A screen that deliberately shows nothing. */
export function EmptyScreen() {
  return <section className="mx-auto max-w-6xl px-4 py-12" />;
}
