// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { createMarketplaceClient, firstList } from "./marketplaceClient";

function clientAnswering(status: number, body: unknown) {
  const fetch = vi.fn(async (_url: RequestInfo | URL, _init?: RequestInit) => new Response(JSON.stringify(body), { status }));
  return { fetch, client: createMarketplaceClient({ baseUrl: "http://market.test/", token: "tok", fetch }) };
}

describe("marketplace client", () => {
  it("sends the bearer token and unwraps the envelope", async () => {
    const { fetch, client } = clientAnswering(200, { resultCode: 0, message: "ok", result: { auctionCount: 1, auctions: [] } });
    await expect(client.runningAuctions(2, 12)).resolves.toEqual({ auctionCount: 1, auctions: [] });
    expect(fetch).toHaveBeenCalledWith("http://market.test/v2/auctions/progressing?page=2&limit=12", expect.objectContaining({ headers: { Authorization: "Bearer tok" } }));
  });

  it.each([
    [500, { resultCode: 0, result: {} }, "Request failed (500)"],
    [200, { resultCode: -1, message: "No such auction", result: null }, "No such auction"],
    [200, { resultCode: -3, result: null }, "Request failed"],
    [200, { something: "else" }, "Request failed"],
  ])("a %d answer %j fails with %j", async (status, body, message) => {
    const { client } = clientAnswering(status, body);
    await expect(client.saleStats()).rejects.toThrow(message);
  });

  it.each([
    [404, { resultCode: -404, message: "Auction not found", result: null }],
    [200, { resultCode: -404, message: "Auction not found", result: null }],
  ])("a detail the service does not know (%d) reads as null", async (status, body) => {
    const { client } = clientAnswering(status, body);
    await expect(client.auction(99)).resolves.toBeNull();
  });

  it("keeps outside text inside its path segment", async () => {
    const { fetch, client } = clientAnswering(200, { resultCode: 0, result: [] });
    await client.nftHistory("0xabc/../../admin", "1?x=2");
    expect(fetch.mock.calls[0][0]).toBe("http://market.test/v2/nfts/history/0xabc%2F..%2F..%2Fadmin/1%3Fx%3D2");
  });

  it.each([
    [[{ a: 1 }], [{ a: 1 }]],
    [{ count: 2, auctions: [{ a: 1 }] }, [{ a: 1 }]],
    [{ count: 2 }, []],
    [null, []],
  ])("the first list of %j", (result, list) => {
    expect(firstList(result)).toEqual(list);
  });
});
