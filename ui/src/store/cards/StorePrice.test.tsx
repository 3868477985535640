import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { StorePrice } from "./StorePrice";

type Game = { price: number; originalPrice?: number | null };
const shown = (game: Game, variant: "card" | "featured") =>
  render(<StorePrice game={game} variant={variant} />).container.textContent;

describe("store prices", () => {
  it.each<[Game, string, string]>([
    [{ price: 0 }, "Free", "Free to Play"],
    // A free game stays free whatever its original price was.
    [{ price: 0, originalPrice: 1999 }, "Free", "Free to Play"],
    [{ price: 1999 }, "$19.99", "$19.99"],
    [{ price: 1999, originalPrice: null }, "$19.99", "$19.99"],
    [{ price: 1999, originalPrice: 3999 }, "50% Off$39.99$19.99", "−50%$39.99$19.99"],
    [{ price: 1000, originalPrice: 3000 }, "67% Off$30.00$10.00", "−67%$30.00$10.00"],
    [{ price: 995, originalPrice: 1000 }, "1% Off$10.00$9.95", "−1%$10.00$9.95"],
    // Not on sale when the original equals or undercuts the price.
    [{ price: 1999, originalPrice: 1999 }, "$19.99", "$19.99"],
    [{ price: 1999, originalPrice: 999 }, "$19.99", "$19.99"],
    [{ price: 5, originalPrice: 10 }, "50% Off$0.10$0.05", "−50%$0.10$0.05"],
  ])("%o → %s / %s", (game, card, featured) => {
    expect(shown(game, "card")).toBe(card);
    expect(shown(game, "featured")).toBe(featured);
  });
});
