// The people of the developer portal and the administration tests, and games put into each status
// through the real functions: a draft, one in review, a live one, a rejected one.
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import type { TestPlatform } from "./backend.harness.ts";

const mutation = (name: string) => makeFunctionReference<"mutation">(name);

export type Actor = "guest" | "player" | "owner" | "otherDeveloper" | "admin";
export const ACTORS: Actor[] = ["guest", "player", "owner", "otherDeveloper", "admin"];
export type GameState = "draft" | "pending_review" | "approved" | "rejected";

export interface Portal {
  clients: Record<Actor, ConvexHttpClient>;
  profileIds: Record<Actor, string>;
  /** A fresh game of the owner in the given status, complete enough for review; its title and slug are unique. */
  gameIn(state: GameState): Promise<string>;
}

let serial = 0;

/** A listing that can go into review without builds (an upcoming Windows title). */
export function listing(overrides: Record<string, unknown> = {}) {
  serial += 1;
  return {
    title: `Portal Game ${serial}`,
    slug: `portal-game-${serial}`,
    shortDescription: "A short description",
    description: "A full description",
    developer: "Portal Studio",
    publisher: "Portal Publishing",
    genres: ["Action"],
    tags: ["fast"],
    releaseStatus: "upcoming",
    earlyAccess: false,
    price: 999,
    platforms: { windows: true, macos: false, android: false, ios: false },
    ...overrides,
  };
}

export const ownUploadKey = (gameId: string, profileId: string, kind: string, name: string) =>
  `games/${gameId}/${profileId}/${kind}/${name}`;

export async function startPortal(platform: TestPlatform): Promise<Portal> {
  const clients = {
    guest: platform.anonymous(),
    player: await platform.signIn("portal-player"),
    owner: await platform.signIn("portal-owner", { role: "developer" }),
    otherDeveloper: await platform.signIn("portal-other", { role: "developer" }),
    admin: await platform.signIn("portal-admin", { role: "admin" }),
  };
  const profileIds = {} as Record<Actor, string>;
  for (const actor of ACTORS) {
    if (actor === "guest") continue;
    const profile = (await platform.backend.runQuery("users:profileByAuthUserId", { authUserId: `portal-${actor === "otherDeveloper" ? "other" : actor}` })) as { _id: string };
    profileIds[actor] = profile._id;
  }
  const { owner, admin } = clients;
  return {
    clients,
    profileIds,
    async gameIn(state) {
      const gameId = (await owner.mutation(mutation("games:createGame"), listing())) as string;
      await owner.mutation(mutation("games:setGameThumbnail"), {
        gameId,
        storageKey: ownUploadKey(gameId, profileIds.owner, "thumbnail", "card.png"),
      });
      if (state === "draft") return gameId;
      await owner.mutation(mutation("games:submitForReview"), { gameId });
      if (state === "approved") await admin.mutation(mutation("games:approveGame"), { gameId });
      if (state === "rejected") await admin.mutation(mutation("games:rejectGame"), { gameId, reason: "Needs screenshots" });
      return gameId;
    },
  };
}
