import type { GameDetail } from "./gameDetail";
import { SectionHeading } from "./SectionHeading";

function WordList({ label, words }: { label: string; words: string[] }) {
  return (
    <div>
      <h3 className="text-muted mb-2 text-sm font-medium">{label}</h3>
      {words.length === 0 ? (
        <p>—</p>
      ) : (
        <ul className="flex flex-wrap gap-2">
          {words.map((word) => (
            <li key={word} className="rounded-full bg-zinc-100 px-3 py-1 text-sm dark:bg-white/10">
              {word}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

/** Short description, genres and features, and the long description. */
export function AboutSection({ game }: { game: GameDetail }) {
  const genres = game.genres ?? [];
  const tags = game.tags ?? [];
  return (
    <>
      {game.shortDescription && <p className="text-lg leading-relaxed">{game.shortDescription}</p>}
      {(genres.length > 0 || tags.length > 0) && (
        <section className="surface p-5">
          <SectionHeading>Genres &amp; Features</SectionHeading>
          <div className="grid gap-4 sm:grid-cols-2">
            <WordList label="Genres" words={genres} />
            <WordList label="Features" words={tags} />
          </div>
        </section>
      )}
      {game.description && (
        <section className="surface p-5">
          <SectionHeading>About this game</SectionHeading>
          <p className="leading-relaxed whitespace-pre-line">{game.description}</p>
        </section>
      )}
    </>
  );
}
