// @vitest-environment node
import { describe, expect, it } from "vitest";
import { closedProjectFigures, landFigures, soldPercent } from "./dropFigures";

const tokens = (count: number) => Array.from({ length: count }, (_, i) => ({ tokenId: i + 1, name: `#${i + 1}` }));

describe("drop figures", () => {
  it("a closed project sold every listed token, its volume the sum of price × tokens", () => {
    expect(
      closedProjectFigures({
        collections: [
          { nftCA: "0x1", name: "A", price: "50", soldAmount: 3, totalAmount: 3, nfts: tokens(3) },
          { nftCA: "0x2", name: "B", price: 200, soldAmount: 2, totalAmount: 2, nfts: tokens(2) },
        ],
      }),
    ).toEqual({ totalVolume: 550, sold: 5, total: 5 });
  });

  it("the land drop's figures come from the service in wei", () => {
    expect(landFigures({ totalAmount: 12, soldAmount: 3, totalVolume: "1500000000000000000000" })).toEqual({ totalVolume: 1500, sold: 3, total: 12 });
  });

  it.each([
    [3, 12, 25],
    [0, 0, 0],
    [5, 5, 100],
  ])("%d of %d sold is %d%%", (sold, total, percent) => {
    expect(soldPercent({ sold, total })).toBe(percent);
  });
});
