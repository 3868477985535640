// What the owner of an NFT may do with it, by where the NFT is.
import type { Nft } from "../../../marketplace/service/types";

/** The game an NFT belongs to: its "GAME" attribute. */
export function gameOf(nft: Pick<Nft, "attributes">): string | null {
  const attribute = nft.attributes?.find((entry) => entry.trait_type === "GAME");
  return attribute ? String(attribute.value) : null;
}

export interface OwnerPanel {
  inUse: boolean;
  listed: boolean;
  /** The game line and play button (in the wallet, with a game). */
  play: { game: string; text: string; button: "Unregister" | "Use item in Game"; type: "register" | "unregister" } | null;
  canTransferAndSell: boolean;
}

/**
 * 21 in use, 22 listed, 23 in the wallet. `features.registerable` true means the NFT can go into its
 * game now; false means it is in the game already and must be unregistered first.
 */
export function ownerPanel(nft: Nft): OwnerPanel {
  const game = gameOf(nft);
  const registerable = nft.features?.registerable === true;
  return {
    inUse: nft.position === 21,
    listed: nft.position === 22,
    play:
      nft.position === 23 && game
        ? registerable
          ? { game, text: `This NFT can be used in ${game}`, button: "Use item in Game", type: "register" }
          : {
              game,
              text: `This NFT is being used in ${game} and not available for sale or transfer until unregistered.`,
              button: "Unregister",
              type: "unregister",
            }
        : null,
    canTransferAndSell: nft.position !== 22,
  };
}
