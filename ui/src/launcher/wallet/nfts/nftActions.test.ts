// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Nft } from "../../../marketplace/service/types";
import { ownerPanel } from "./nftActions";

const nft = (overrides: Partial<Nft>): Nft => ({ tokenId: 1, nftCA: "0xnft", ...overrides });
const inGame = [{ trait_type: "GAME", value: "Hollow Lantern" }];

describe("owner panel", () => {
  it.each<[string, Partial<Nft>, Partial<ReturnType<typeof ownerPanel>>]>([
    ["in use without a game", { position: 21 }, { inUse: true, listed: false, play: null, canTransferAndSell: false }],
    ["listed", { position: 22, attributes: inGame }, { listed: true, play: null, canTransferAndSell: false }],
    ["in the wallet without a game", { position: 23 }, { play: null, canTransferAndSell: true }],
  ])("%s", (_case, overrides, expected) => {
    expect(ownerPanel(nft(overrides))).toMatchObject(expected);
  });

  it("offers the game to a registerable NFT and the way back to one in its game", () => {
    expect(ownerPanel(nft({ position: 23, attributes: inGame, features: { registerable: true } })).play).toEqual({
      game: "Hollow Lantern",
      text: "This NFT can be used in Hollow Lantern",
      button: "Use item in Game",
      type: "register",
    });
    expect(ownerPanel(nft({ position: 21, attributes: inGame, features: { registerable: false } }))).toMatchObject({
      inUse: true,
      canTransferAndSell: false,
      play: { button: "Unregister", type: "unregister", text: "This NFT is being used in Hollow Lantern and not available for sale or transfer until unregistered." },
    });
    expect(ownerPanel(nft({ position: 23, attributes: inGame, features: { registerable: false } })).play).toBeNull();
  });
});
