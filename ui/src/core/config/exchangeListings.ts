// Where TALVO can be bought: the exchanges shown on "/exchange". The entries of this build are
// placeholders for the local platform (names of no real exchange, addresses under the reserved
// ".example" domain); a hosted build replaces them with the platform's real listings.

export interface ExchangeListing {
  id: string;
  name: string;
  /** The exchange's trading page for TALVO. */
  url: string;
  /** The exchange's logo. */
  imageUrl: string;
}

export const exchangeListings: readonly ExchangeListing[] = [
  { id: "kestrel", name: "Kestrel Exchange", url: "https://kestrel.example/trade/TALVO_USDT", imageUrl: "/exchanges/kestrel.svg" },
  { id: "hanbit", name: "Hanbit Exchange", url: "https://hanbit.example/exchange/TALVO-KRW", imageUrl: "/exchanges/hanbit.svg" },
  { id: "aurora", name: "Aurora Spot", url: "https://aurora-spot.example/spot/TALVO_USDC", imageUrl: "/exchanges/aurora.svg" },
  { id: "tidepool", name: "Tidepool DEX", url: "https://tidepool.example/swap?pair=TALVO-POL", imageUrl: "/exchanges/tidepool.svg" },
  { id: "meridian", name: "Meridian Markets", url: "https://meridian.example/markets/TALVOUSDT", imageUrl: "/exchanges/meridian.svg" },
  { id: "fjordbit", name: "Fjordbit", url: "https://fjordbit.example/trade/TALVO-EUR", imageUrl: "/exchanges/fjordbit.svg" },
];
