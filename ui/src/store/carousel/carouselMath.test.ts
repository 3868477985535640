// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  cardsPerView,
  cardWidth,
  DEFAULT_CARDS,
  dragIndex,
  GENRE_CARDS,
  lastIndex,
  PROMOTED_CARDS,
  SHORTCUT_CARDS,
  stepIndex,
  TOP_CHART_CARDS,
} from "./carouselMath";

describe("cardsPerView", () => {
  it.each([
    // width, default, genre, top charts, promoted, shortcuts
    [320, 1.25, 2.2, 1.24, 1.25, 1.25],
    [639, 1.25, 2.2, 1.24, 1.25, 1.25],
    [640, 2, 3.2, 1.24, 1.25, 2.25],
    [767, 2, 3.2, 1.24, 1.25, 2.25],
    [768, 3, 4.2, 2.25, 1.25, 2.25],
    [1023, 3, 4.2, 2.25, 1.25, 2.25],
    [1024, 4, 5.2, 3, 1.25, 3],
    [1279, 4, 5.2, 3, 1.25, 3],
    [1280, 5, 6.2, 3, 1, 3],
    [2560, 5, 6.2, 3, 1, 3],
  ])("at %i px: %f / %f / %f / %f / %f", (width, standard, genre, charts, promoted, shortcuts) => {
    expect(cardsPerView(width, DEFAULT_CARDS)).toBe(standard);
    expect(cardsPerView(width, GENRE_CARDS)).toBe(genre);
    expect(cardsPerView(width, TOP_CHART_CARDS)).toBe(charts);
    expect(cardsPerView(width, PROMOTED_CARDS)).toBe(promoted);
    expect(cardsPerView(width, SHORTCUT_CARDS)).toBe(shortcuts);
  });
});

describe("cardWidth", () => {
  it.each([
    [1216, 5, 230.4],
    [1000, 4, 238],
    [400, 1.25, 316.8],
    [800, 1, 800],
  ])("row %i px, %f per view → %f px", (row, perView, width) => {
    expect(cardWidth(row, perView)).toBeCloseTo(width, 6);
  });
});

describe("previous and next", () => {
  it.each([
    // index, direction, items, per view → index
    [0, 1, 20, 5, 5],
    [5, 1, 20, 5, 10],
    [10, 1, 20, 5, 15],
    [15, 1, 20, 5, 15],
    [13, 1, 20, 5, 15],
    [15, -1, 20, 5, 10],
    [3, -1, 20, 5, 0],
    [0, -1, 20, 5, 0],
    // Fractional views step by their whole part.
    [0, 1, 10, 1.25, 1],
    [0, 1, 10, 2.2, 2],
    [8, 1, 10, 2.2, 8],
    // Fewer items than a view: nowhere to go.
    [0, 1, 3, 5, 0],
  ] as const)("%i %i of %i at %f → %i", (index, direction, items, perView, expected) => {
    expect(stepIndex(index, direction, items, perView)).toBe(expected);
  });

  it("stops at the number of items less the whole cards per view", () => {
    expect(lastIndex(20, 5)).toBe(15);
    expect(lastIndex(20, 1.25)).toBe(19);
    expect(lastIndex(40, 6.2)).toBe(34);
    expect(lastIndex(2, 5)).toBe(0);
  });
});

describe("drag release", () => {
  const pitch = 200;
  it.each([
    // start, offset px, velocity px/s → index (20 items, 5 per view)
    [5, 0, 0, 5],
    [5, -99, 0, 5],
    [5, -100, 0, 6],
    [5, -250, 0, 6],
    [5, -310, 0, 7],
    [5, 120, 0, 4],
    // The release velocity adds 0.2 s of travel: -50 px and -500 px/s make -150 px, one card.
    [5, -50, -500, 6],
    [5, -50, -2000, 7],
    // A fling against the drag direction can cancel it.
    [5, -150, 750, 5],
    // Never before the first card or past the last position.
    [1, 900, 0, 0],
    [14, -900, -3000, 15],
  ])("from %i, offset %i, velocity %i → %i", (start, offset, velocity, expected) => {
    expect(dragIndex(start, { offset, velocity }, pitch, 20, 5)).toBe(expected);
  });

  it("stays put when the row has not been measured", () => {
    expect(dragIndex(3, { offset: -500, velocity: 0 }, 0, 20, 5)).toBe(3);
  });
});
