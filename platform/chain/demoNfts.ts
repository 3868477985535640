// Metadata of the demo NFTs minted on a fresh chain. Everything is inline (a data: URI holding the
// JSON, whose image is a data: URI of a generated SVG), so the tokens need no file server and use
// no third-party artwork.

export interface DemoNft {
  name: string;
  hue: number;
  glyph: "circle" | "diamond" | "triangle";
  attributes: { trait_type: string; value: string }[];
  /** Defaults to a line naming the founders' collection. */
  description?: string;
}

export const demoCollection = {
  name: "Grovehall Founders",
  description: "Founding residents of Grovehall, the Talvo community's shared world.",
};

/** The "GAME" attribute names a game of the demo catalogue the token is used in. */
const game = (value: string) => ({ trait_type: "GAME", value });

export const demoNfts: DemoNft[] = [
  { name: "Lantern Fox", hue: 28, glyph: "circle", attributes: [{ trait_type: "Rarity", value: "Rare" }, game("Hollow Lantern")] },
  { name: "Moss Golem", hue: 120, glyph: "diamond", attributes: [{ trait_type: "Rarity", value: "Common" }, game("Verdant Odyssey")] },
  { name: "Tide Runner", hue: 200, glyph: "triangle", attributes: [{ trait_type: "Rarity", value: "Uncommon" }] },
  { name: "Ember Owl", hue: 8, glyph: "diamond", attributes: [{ trait_type: "Rarity", value: "Epic" }, game("Emberfall Chronicles")] },
  { name: "Frost Stag", hue: 190, glyph: "circle", attributes: [{ trait_type: "Rarity", value: "Rare" }] },
  { name: "Dusk Moth", hue: 270, glyph: "triangle", attributes: [{ trait_type: "Rarity", value: "Common" }, game("Runewild Arena")] },
  { name: "Amber Beetle", hue: 45, glyph: "circle", attributes: [{ trait_type: "Rarity", value: "Uncommon" }] },
  { name: "Reed Heron", hue: 160, glyph: "triangle", attributes: [{ trait_type: "Rarity", value: "Rare" }] },
  { name: "Cinder Hare", hue: 340, glyph: "diamond", attributes: [{ trait_type: "Rarity", value: "Legendary" }] },
];

const shapes: Record<DemoNft["glyph"], string> = {
  circle: '<circle cx="256" cy="230" r="110"/>',
  diamond: '<path d="M256 100 376 230 256 360 136 230Z"/>',
  triangle: '<path d="M256 110 386 350H126Z"/>',
};

function svg(art: Pick<DemoNft, "hue" | "glyph">, caption: string): string {
  const escapedCaption = caption.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">` +
    `<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">` +
    `<stop offset="0" stop-color="hsl(${art.hue},70%,55%)"/><stop offset="1" stop-color="hsl(${(art.hue + 60) % 360},60%,22%)"/>` +
    `</linearGradient></defs><rect width="512" height="512" fill="url(#g)"/>` +
    `<g fill="hsl(${art.hue},90%,88%)" fill-opacity="0.85">${shapes[art.glyph]}</g>` +
    `<text x="256" y="440" font-family="sans-serif" font-size="36" fill="#fff" text-anchor="middle">${escapedCaption}</text>` +
    `</svg>`
  );
}

const dataUri = (type: string, text: string) => `data:${type};base64,${Buffer.from(text).toString("base64")}`;

/** A generated picture (a gradient of `hue`, the glyph and a caption) as an SVG `data:` URI. */
export const demoArtworkUri = (art: Pick<DemoNft, "hue" | "glyph">, caption: string) => dataUri("image/svg+xml", svg(art, caption));

/** The token URI of demo NFT `nft` minted as `tokenId`. */
export function demoTokenUri(nft: DemoNft, tokenId: number): string {
  return dataUri(
    "application/json",
    JSON.stringify({
      name: nft.name,
      description: nft.description ?? `${nft.name}, one of the ${demoCollection.name}.`,
      image: demoArtworkUri(nft, `${nft.name} #${tokenId}`),
      attributes: nft.attributes,
    }),
  );
}
