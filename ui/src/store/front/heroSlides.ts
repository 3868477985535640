// The hero's promotional slides: configuration, not data from the backend.
import { marketplaceSiteUrl } from "../../core/config/endpoints";
import { communitySiteUrl } from "../../core/config/environment";
import { gameDetail, PATHS } from "../../core/routes/paths";

export interface HeroSlide {
  id: string;
  scene: "launcher" | "game" | "marketplace";
  badge: string;
  title: string;
  subtitle: string;
  linkText: string;
  /** An internal route, or an outside page when `external`. */
  target: string;
  external?: boolean;
  appStoreUrl?: string;
  clubUrl?: string;
}

export const HERO_SLIDES: readonly HeroSlide[] = [
  {
    id: "launcher",
    scene: "launcher",
    badge: "Talvo Launcher",
    title: "Your games, one launcher",
    subtitle: "Get, install, update and play from one window, with your wallet and clubs beside you.",
    linkText: "Browse the store",
    target: PATHS.BROWSE,
  },
  {
    id: "starfall-drift",
    scene: "game",
    badge: "Made by Talvo",
    title: "Starfall Drift",
    subtitle: "Catch falling stars in a calm orbit. Free to play, and it runs right here on your machine.",
    linkText: "Play for free",
    target: gameDetail("starfall-drift"),
    clubUrl: communitySiteUrl,
  },
  {
    id: "marketplace",
    scene: "marketplace",
    badge: "Marketplace",
    title: "Trade what you earn",
    subtitle: "Auctions, drops and in-game items on the Talvo marketplace.",
    linkText: "Open the marketplace",
    target: marketplaceSiteUrl,
    external: true,
  },
];
