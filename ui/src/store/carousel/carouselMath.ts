// The arithmetic of the store's carousels: how many cards a row shows at a window width, how wide a card
// is, where the previous/next buttons and a drag gesture take the row.

/** Cards per view from a minimum window width on; the first entry is the base (width 0). */
export type CardsPerViewTable = readonly (readonly [minWidth: number, cards: number])[];

export const GAP_PX = 16;

export const DEFAULT_CARDS: CardsPerViewTable = [
  [0, 1.25],
  [640, 2],
  [768, 3],
  [1024, 4],
  [1280, 5],
];
export const GENRE_CARDS: CardsPerViewTable = [
  [0, 2.2],
  [640, 3.2],
  [768, 4.2],
  [1024, 5.2],
  [1280, 6.2],
];
export const TOP_CHART_CARDS: CardsPerViewTable = [
  [0, 1.24],
  [768, 2.25],
  [1024, 3],
];
export const PROMOTED_CARDS: CardsPerViewTable = [
  [0, 1.25],
  [1280, 1],
];
export const SHORTCUT_CARDS: CardsPerViewTable = [
  [0, 1.25],
  [640, 2.25],
  [768, 2.25],
  [1024, 3],
  [1280, 3],
];

/** Drag release velocity (px/s) counts for this many seconds of travel. */
const VELOCITY_WEIGHT = 0.2;

export function cardsPerView(windowWidth: number, table: CardsPerViewTable): number {
  let cards = table[0][1];
  for (const [minWidth, value] of table) if (windowWidth >= minWidth) cards = value;
  return cards;
}

export function cardWidth(rowWidth: number, perView: number): number {
  return (rowWidth - GAP_PX * (perView - 1)) / perView;
}

/** The last first-visible card: the row stops once its end is in view. */
export function lastIndex(itemCount: number, perView: number): number {
  return Math.max(0, itemCount - Math.floor(perView));
}

const clamp = (index: number, itemCount: number, perView: number) =>
  Math.min(Math.max(index, 0), lastIndex(itemCount, perView));

/** Previous (-1) or next (+1): a whole view's worth of cards, within the row. */
export function stepIndex(index: number, direction: -1 | 1, itemCount: number, perView: number): number {
  return clamp(index + direction * Math.max(1, Math.floor(perView)), itemCount, perView);
}

/**
 * Where a drag released at `offset` px with `velocity` px/s leaves the row: the projected travel over
 * one card pitch, rounded. Dragging left (negative) moves forward.
 */
export function dragIndex(
  index: number,
  drag: { offset: number; velocity: number },
  pitch: number,
  itemCount: number,
  perView: number,
): number {
  if (!(pitch > 0)) return clamp(index, itemCount, perView);
  const moved = Math.round(-(drag.offset + VELOCITY_WEIGHT * drag.velocity) / pitch);
  return clamp(index + moved, itemCount, perView);
}
