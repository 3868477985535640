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
 * 21 in use (held by the play registry), 22 listed, 23 in the wallet. `features.registerable` means the
 * NFT can go into its game now. An NFT in its game offers the way back and can be neither sold nor
 * transferred until then.
 */
export function ownerPanel(nft: Nft): OwnerPanel {
  const game = gameOf(nft);
  const inUse = nft.position === 21;
  let play: OwnerPanel["play"] = null;
  if (game && inUse) {
    play = {
      game,
      text: `This NFT is being used in ${game} and not available for sale or transfer until unregistered.`,
      button: "Unregister",
      type: "unregister",
    };
  } else if (game && nft.position === 23 && nft.features?.registerable === true) {
    play = { game, text: `This NFT can be used in ${game}`, button: "Use item in Game", type: "register" };
  }
  return { inUse, listed: nft.position === 22, play, canTransferAndSell: nft.position === 23 };
}
