import { Link } from "react-router";
import { PATHS } from "../../core/routes/paths";
import { Carousel } from "../carousel/Carousel";
import { SHORTCUT_CARDS } from "../carousel/carouselMath";
import { HeroArt } from "./HeroArt";

const SHORTCUTS = [
  {
    title: "Sale & Specials",
    text: "Discounted games, while the sale lasts.",
    to: `${PATHS.BROWSE}?price=discounted`,
    scene: "sale",
  },
  { title: "Free Games", text: "Play these without paying a cent.", to: `${PATHS.BROWSE}?price=free`, scene: "free" },
  {
    title: "Mobile Apps",
    text: "Games for your phone and tablet.",
    to: `${PATHS.BROWSE}?platform=android&platform=ios`,
    scene: "mobile",
  },
] as const;

/** Three shortcuts into the browse page's most used filters. */
export function ShortcutTiles() {
  return (
    <Carousel
      label="Shortcuts"
      table={SHORTCUT_CARDS}
      items={SHORTCUTS}
      itemKey={(tile) => tile.title}
      renderItem={(tile) => (
        <Link to={tile.to} draggable={false} className="surface group block overflow-hidden">
          <div className="aspect-[5/2] overflow-hidden transition duration-300 group-hover:scale-[1.03]">
            <HeroArt scene={tile.scene} />
          </div>
          <div className="p-4">
            <p className="font-semibold">{tile.title}</p>
            <p className="text-muted text-sm">{tile.text}</p>
          </div>
        </Link>
      )}
    />
  );
}
