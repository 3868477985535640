import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { SignJWT } from "jose";
import { startTestChain, type TestChain } from "../chain/test/support.ts";
import { rawRequest } from "../shared/http/rawRequest.ts";
import { signMarketplaceToken } from "./apiToken.ts";
import { startMarketplaceService, type MarketplaceService } from "./server.ts";

const secret = "marketplace-test-secret-0123456789abcdef";
let t: TestChain;
let service: MarketplaceService;
let token: string;

before(async () => {
  t = await startTestChain();
  service = await startMarketplaceService({
    port: 0,
    dataDir: t.dataDir,
    rpcUrl: t.chain.rpcUrl,
    addresses: t.chain.addresses,
    jwtSecret: secret,
    trustedOrigins: ["talvo-app://localhost"],
    log: () => {},
  });
  token = await signMarketplaceToken(secret);
});

after(async () => {
  await service.close();
  await t.stop();
});

/** `authorization` null sends no such header. */
async function get(path: string, authorization: string | null = `Bearer ${token}`, method = "GET") {
  const response = await fetch(`${service.url}${path}`, { method, headers: authorization === null ? {} : { authorization } });
  return { status: response.status, body: (await response.json()) as { resultCode: number; message: string; result: any } };
}

const base64url = (value: object) => Buffer.from(JSON.stringify(value)).toString("base64url");
const claims = { sub: "talvo-desktop", aud: "marketplace-api" };

test("the client's token is a 144-character HS256 JWT and opens every read", async () => {
  assert.equal(token.length, 144);
  assert.deepEqual(JSON.parse(Buffer.from(token.split(".")[0], "base64url").toString()), { alg: "HS256", typ: "JWT" });
  const { status, body } = await get("/v2/auctions/progressing?page=1&limit=2");
  assert.equal(status, 200);
  assert.deepEqual([body.resultCode, body.result.auctionCount, body.result.auctions.length], [0, 3, 2]);
});

test("requests without the platform's token are refused with the failure envelope", async () => {
  const otherKey = new TextEncoder().encode("some-other-secret-0123456789abcdefghij");
  const ownKey = new TextEncoder().encode(secret);
  const cases: [string, string | null][] = [
    ["no header", null],
    ["an empty bearer", "Bearer "],
    ["another key", `Bearer ${await new SignJWT(claims).setProtectedHeader({ alg: "HS256", typ: "JWT" }).sign(otherKey)}`],
    ["alg none", `Bearer ${base64url({ alg: "none", typ: "JWT" })}.${base64url(claims)}.`],
    ["HS512 with the right key", `Bearer ${await new SignJWT(claims).setProtectedHeader({ alg: "HS512" }).sign(ownKey)}`],
    ["another audience", `Bearer ${await new SignJWT({ sub: "talvo-desktop" }).setProtectedHeader({ alg: "HS256" }).sign(ownKey)}`],
    ["an expired token", `Bearer ${await new SignJWT(claims).setProtectedHeader({ alg: "HS256" }).setExpirationTime(1).sign(ownKey)}`],
    ["a changed payload", `Bearer ${token.split(".")[0]}.${base64url({ ...claims, sub: "admin" })}.${token.split(".")[2]}`],
  ];
  for (const [name, authorization] of cases) {
    const { status, body } = await get("/v2/stat/auction/sales", authorization);
    assert.equal(status, 401, name);
    assert.deepEqual(body, { resultCode: -401, message: "Unauthorized", result: null }, name);
  }
  assert.equal((await get("/v2/nope", null)).status, 401, "unknown paths are not told apart without a token");
});

test("a foreign page neither reaches the service under a rebound name nor reads it from its origin", async () => {
  const port = new URL(service.url).port;
  const authorization = `Bearer ${token}`;
  const rebound = await rawRequest(`${service.url}/v2/land`, { headers: { host: `evil.example:${port}`, authorization } });
  assert.equal(rebound.status, 421);
  const foreign = await rawRequest(`${service.url}/v2/land`, { headers: { host: `127.0.0.1:${port}`, origin: "https://evil.example", authorization } });
  assert.equal(foreign.headers["access-control-allow-origin"], undefined);
  const own = await rawRequest(`${service.url}/v2/land`, { headers: { host: `127.0.0.1:${port}`, origin: "talvo-app://localhost", authorization } });
  assert.equal(own.headers["access-control-allow-origin"], "talvo-app://localhost");
});

test("bad paths and arguments get the failure envelope, not a crash", async () => {
  const nft = t.chain.addresses.grovehallNftAddress;
  const cases: [string, number, string?][] = [
    ["/v2/nfts/detail/0x1234/1", 400],
    [`/v2/nfts/detail/${nft}/abc`, 400],
    [`/v2/nfts/detail/${nft}/1e3`, 400],
    [`/v2/nfts/detail/${nft}/99999`, 404],
    ["/v2/auctions/progressing/999", 404],
    ["/v2/nfts/owned/%E0%A4%A", 400],
    ["/v2/land/collections/9", 404],
    ["/v2/land/collections/1/3", 404],
    ["/v2/land/collections/1/12?walletAddress=nobody", 400],
    ["/v2/stat/auction", 404],
    ["/v2/stat/auction/sales", 405, "POST"],
  ];
  for (const [path, status, method] of cases) {
    const answer = await get(path, `Bearer ${token}`, method);
    assert.equal(answer.status, status, path);
    assert.equal(answer.body.resultCode, -status, path);
    assert.equal(answer.body.result, null, path);
  }
});

test("pages are whole numbers from 1 with at most 100 rows; addresses match in any case", async () => {
  const { body } = await get("/v2/auctions/progressing?page=-2&limit=100000");
  assert.deepEqual([body.result.page, body.result.limit, body.result.auctions.length], [1, 100, 3]);
  const demo2 = t.account("demo-2");
  const lower = await get(`/v2/nfts/owned/${demo2.toLowerCase()}`);
  assert.deepEqual(
    lower.body.result.map((nft: { tokenId: number }) => nft.tokenId),
    [4, 5, 11],
  );
});

test("the reads answer the shapes the marketplace screens use", async () => {
  const nft = t.chain.addresses.grovehallNftAddress;
  const auction = (await get("/v2/auctions/progressing/2")).body.result;
  assert.deepEqual(Object.keys(auction).filter((key) => !["cancelled", "winner"].includes(key)).sort(), [
    "address", "auctionIdx", "bidders", "biddings", "collection", "complete", "createdAt", "expireAt", "highestBid", "nft", "nftCA", "startingBid", "tokenId",
  ]);
  assert.deepEqual(Object.keys(auction.biddings[0]).sort(), ["bidIdx", "bidder", "createdAt", "price", "withdraw"]);
  const detail = (await get(`/v2/nfts/detail/${nft}/1`)).body.result;
  for (const key of ["tokenId", "nftCA", "name", "image", "animation_url", "address", "createdAt", "lastPrice", "position", "features", "attributes", "collection"]) {
    assert.ok(key in detail, key);
  }
  assert.deepEqual(detail.attributes.find((attribute: { trait_type: string }) => attribute.trait_type === "GAME"), { trait_type: "GAME", value: "Hollow Lantern" });
  const sales = (await get("/v2/stat/auction/sales")).body.result;
  assert.deepEqual(Object.keys(sales).sort(), ["nftSaleCount168", "nftSaleCount24", "nftSaleVolume168", "nftSaleVolume24"]);
  assert.ok(Array.isArray((await get("/v2/stat/auction/weekly")).body.result));
  const popular = (await get("/v2/stat/auction/current")).body.result;
  assert.deepEqual(popular.map((entry: { auctionIdx: number }) => entry.auctionIdx), [2, 3], "running auctions, most bidders first");
  const land = (await get("/v2/land/collections/2?page=1&limit=2")).body.result;
  assert.deepEqual([land.landCount, land.nfts.length, land.genesisPass.length, land.web3], [4, 2, 1, false]);
  const parcel = (await get(`/v2/land/collections/1/10?walletAddress=${t.account("demo-3")}`)).body.result;
  assert.deepEqual([parcel.sold, parcel.owner, parcel.web3], [true, t.account("demo-3"), true]);
});

test("the drop catalogue lists the land drop and two closed sales with every token sold", async () => {
  const { projects } = (await get("/v2/drops")).body.result;
  assert.deepEqual(projects.map((project: { path: string; onSale: boolean }) => [project.path, project.onSale]), [["land", true], ["2", false], ["3", false]]);
  const closed = projects.slice(1).flatMap((project: { collections: { soldAmount: number; totalAmount: number; nfts: unknown[] }[] }) => project.collections);
  assert.equal(closed.length, 19);
  assert.ok(closed.every((collection: { soldAmount: number; totalAmount: number; nfts: unknown[] }) => collection.soldAmount === collection.totalAmount && collection.nfts.length === collection.totalAmount));
  const tokens = closed.reduce((total: number, collection: { nfts: unknown[] }) => total + collection.nfts.length, 0);
  assert.ok(tokens > 1600 && tokens < 1800, `${tokens} tokens`);
  assert.deepEqual(projects[0].collections.map((collection: { nfts: { tokenId: number }[] }) => collection.nfts.map((nft) => nft.tokenId)), [[10, 11, 12, 13, 14, 15], [16, 17, 18, 19]]);
});

test("token metadata is public", async () => {
  const { status, body } = await get("/public/nfts/1", null);
  assert.equal(status, 200);
  assert.equal(body.result.name, "Lantern Fox");
});
