import type { ActionGame } from "../gameAction/gameTypes";

/** One game of `purchases.listMyLibrary`. */
export interface LibraryEntry extends ActionGame {
  genres: string[];
}
