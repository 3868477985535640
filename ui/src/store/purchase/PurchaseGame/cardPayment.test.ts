// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cardAmounts, formatCents, notImplementedMessage } from "./cardPayment";

describe("the card payment's amounts", () => {
  it.each<[number, string, string, string]>([
    [5999, "$59.99", "$6.00", "$59.99"],
    [1999, "$19.99", "$2.00", "$19.99"],
    [1, "$0.01", "$0.00", "$0.01"],
    [1005, "$10.05", "$1.01", "$10.05"],
  ])("%s cents: subtotal %s, VAT %s, total %s", (price, subtotal, vat, total) => {
    const amounts = cardAmounts(price);
    expect([formatCents(amounts.subtotal), formatCents(amounts.vat), formatCents(amounts.total)]).toEqual([subtotal, vat, total]);
  });

  it("names the game and the method's id in the message", () => {
    expect(notImplementedMessage("Emberfall Chronicles", "kakao")).toBe(
      "Payment flow for Emberfall Chronicles using kakao is not implemented yet.",
    );
  });
});
