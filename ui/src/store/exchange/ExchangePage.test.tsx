import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { exchangeListings } from "../../core/config/exchangeListings";
import { installFakeHost } from "../../core/host/testing/fakeHost";
import { ExchangePage } from "./ExchangePage";

describe("the exchange page", () => {
  it("lists the six configured exchanges, each with its own trading page", () => {
    render(<ExchangePage />);
    const cards = screen.getAllByTestId("exchange-card");
    expect(cards).toHaveLength(6);
    expect(cards.map((card) => [card.textContent, card.getAttribute("href")])).toEqual(
      exchangeListings.map((listing) => [listing.name, listing.url]),
    );
    expect(new Set(exchangeListings.map((listing) => listing.id)).size).toBe(6);
  });

  it("names a listing without a name \"Unknown Exchange\"", () => {
    render(<ExchangePage listings={[{ id: "x", name: "", url: "https://x.example/", imageUrl: "/exchanges/kestrel.svg" }]} />);
    expect(screen.getByText("Unknown Exchange")).toBeInTheDocument();
  });

  it("inside the host a card opens the trading page through the system browser", async () => {
    const host = installFakeHost({ "plugin:opener|open_url": () => null });
    render(<ExchangePage />);
    await userEvent.click(screen.getByText("Hanbit Exchange"));
    expect(host.calls.map((call) => call.args)).toContainEqual(expect.objectContaining({ url: "https://hanbit.example/exchange/TALVO-KRW" }));
  });
});
