// Made-up shoppers whose month of store activity fills the 30-day charts on a fresh platform. They are
// profiles only: their auth user ids ("seed:…") belong to no account of the authentication service,
// so nobody signs in as them, and their addresses are under ".invalid", which no mail reaches.

/** How a shopper got a game (the purchase methods), or that they put it on their wishlist. */
export type ShopperAction = "card" | "talvo" | "free" | "wishlist";

/** One thing a shopper did, this many days before the seed runs. */
export type ShopperEvent = [action: ShopperAction, slug: string, daysAgo: number];

export interface DemoShopper {
  authUserId: string;
  email: string;
  identifier: string;
  nickname: string;
  bio: string;
  activity: ShopperEvent[];
}

function shopper(identifier: string, nickname: string, activity: ShopperEvent[]): DemoShopper {
  return {
    authUserId: `seed:shopper-${identifier}`,
    email: `${identifier}@shoppers.talvo.invalid`,
    identifier,
    nickname,
    bio: "A demo shopper: made up so that a fresh store has charts.",
    activity,
  };
}

// The counts differ within each chart (Top Selling and Top Free 6 down to 1, Most Wishlisted and the
// mobile games 5 down to 1), and nobody gets a game before its release.
export const SHOPPERS: DemoShopper[] = [
  shopper("lunafox", "Luna Fox", [
    ["wishlist", "echoes-of-aster", 27.3],
    ["card", "neon-circuit-racers", 24.6],
    ["talvo", "emberfall-chronicles", 18.2],
    ["wishlist", "gridiron-kings", 14.8],
    ["free", "starfall-drift", 11.4],
    ["free", "runewild-arena", 7.9],
    ["free", "pocket-orbit", 2.1],
  ]),
  shopper("pixelwren", "Pixel Wren", [
    ["wishlist", "tidebound", 26.1],
    ["talvo", "neon-circuit-racers", 21.7],
    ["free", "frostline-outpost", 17.5],
    ["card", "emberfall-chronicles", 12.3],
    ["card", "beatline-rush", 9.6],
    ["free", "starfall-drift", 5.2],
    ["wishlist", "echoes-of-aster", 1.4],
  ]),
  shopper("kestrelk", "Kestrel", [
    ["wishlist", "citadel-of-gears", 28.0],
    ["free", "rift-brawlers", 25.5],
    ["talvo", "shadowstep-protocol", 22.9],
    ["card", "neon-circuit-racers", 16.4],
    ["free", "runewild-arena", 13.0],
    ["wishlist", "tidebound", 10.7],
    ["talvo", "emberfall-chronicles", 6.3],
    ["free", "starfall-drift", 3.8],
  ]),
  // Wishes for Emberfall Chronicles and buys it two weeks later: the wishlist entry goes, the add counts.
  shopper("tidewalker", "Tidewalker", [
    ["card", "skyward-tactics", 27.7],
    ["wishlist", "emberfall-chronicles", 20.2],
    ["free", "frostline-outpost", 15.1],
    ["card", "beatline-rush", 13.6],
    ["free", "starfall-drift", 10.2],
    ["card", "emberfall-chronicles", 6.0],
    ["wishlist", "echoes-of-aster", 2.9],
  ]),
  shopper("mossbyte", "Moss Byte", [
    ["free", "trivia-tavern", 26.8],
    ["free", "runewild-arena", 19.4],
    ["wishlist", "tidebound", 15.9],
    ["card", "beatline-rush", 11.1],
    ["free", "starfall-drift", 8.5],
    ["card", "emberfall-chronicles", 4.4],
    ["wishlist", "gridiron-kings", 0.8],
  ]),
  shopper("quietcomet", "Quiet Comet", [
    ["free", "pocket-orbit", 28.4],
    ["card", "shadowstep-protocol", 23.3],
    ["wishlist", "echoes-of-aster", 18.8],
    ["free", "frostline-outpost", 12.7],
    ["free", "runewild-arena", 9.3],
    ["talvo", "emberfall-chronicles", 3.1],
  ]),
  shopper("harborjay", "Harbor Jay", [
    ["card", "skyward-tactics", 25.2],
    ["talvo", "shadowstep-protocol", 19.9],
    ["card", "neon-circuit-racers", 14.2],
    ["free", "frostline-outpost", 11.8],
    ["free", "trivia-tavern", 9.9],
    ["free", "starfall-drift", 7.2],
    ["wishlist", "tidebound", 5.7],
    ["wishlist", "emberfall-chronicles", 1.9],
  ]),
  shopper("emberlyn", "Emberlyn", [
    ["talvo", "neon-circuit-racers", 27.9],
    ["free", "runewild-arena", 22.4],
    ["wishlist", "emberfall-chronicles", 17.3],
    ["card", "pixel-pantry", 13.3],
    ["card", "beatline-rush", 8.1],
    ["free", "trivia-tavern", 4.6],
    ["wishlist", "echoes-of-aster", 0.5],
  ]),
];
