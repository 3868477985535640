import { Link } from "react-router";
import { PATHS } from "../../core/routes/paths";
import { cn } from "../../core/ui/cn";
import { GENRES } from "../../launcher/library/libraryVocabulary";
import { Carousel } from "../carousel/Carousel";
import { GENRE_CARDS } from "../carousel/carouselMath";
import { GENRE_ICONS, genreGradient } from "./genreTiles";
import { StoreSection } from "./StoreSection";

/** "Browse by Genre": a tile per genre, each opening the browse page filtered to it. */
export function GenreRow() {
  return (
    <StoreSection title="Browse by Genre">
      <Carousel
        label="Browse by Genre"
        table={GENRE_CARDS}
        items={GENRES}
        itemKey={(genre) => genre}
        renderItem={(genre, position) => {
          const Icon = GENRE_ICONS[genre];
          return (
            <Link
              to={`${PATHS.BROWSE}?genre=${encodeURIComponent(genre)}`}
              draggable={false}
              className={cn(
                "flex aspect-[4/3] flex-col justify-between rounded-xl bg-linear-to-br p-4 text-white shadow-sm transition hover:brightness-110",
                genreGradient(position),
              )}
            >
              <Icon aria-hidden="true" className="size-8 opacity-90" />
              <span className="text-sm font-semibold sm:text-base">{genre}</span>
            </Link>
          );
        }}
      />
    </StoreSection>
  );
}
