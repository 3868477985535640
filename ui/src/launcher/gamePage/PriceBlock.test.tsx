import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { PriceBlock } from "./PriceBlock";

const shown = (game: { price: number; originalPrice?: number; talvoPrice?: number }) =>
  render(<PriceBlock game={game} />).container.textContent;

describe("PriceBlock", () => {
  it.each([
    [{ price: 0 }, "Free"],
    [{ price: 0, originalPrice: 1999 }, "Free"],
    [{ price: 1999 }, "$19.99"],
    [{ price: 1999, originalPrice: 3999 }, "−50%$39.99$19.99"],
    [{ price: 1000, originalPrice: 3000 }, "−67%$30.00$10.00"],
    // Not on sale when the original equals the price.
    [{ price: 1999, originalPrice: 1999 }, "$19.99"],
    [{ price: 1999, talvoPrice: 0 }, "$19.99or 0 TALVO"],
    [{ price: 0, talvoPrice: 120.5 }, "Freeor 120.5 TALVO"],
  ])("%o → %s", (game, text) => {
    expect(shown(game)).toBe(text);
  });
});
