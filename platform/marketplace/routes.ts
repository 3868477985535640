// The marketplace's paths. Every `/v2/` read carries the platform's bearer token; answers come in the
// envelope `{ resultCode, message, result }` (0 on success, the negated HTTP status on failure).
import type { IncomingMessage, ServerResponse } from "node:http";
import { ethers } from "ethers";
import { bearerValue } from "../points/apiKey.ts";
import { sendJson } from "../shared/http/respond.ts";
import type { Route } from "../shared/http/server.ts";
import type { MarketplaceViews, Page } from "./views.ts";

const MAX_PAGE_SIZE = 100;

class RequestError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

const success = (res: ServerResponse, result: unknown) => sendJson(res, 200, { resultCode: 0, message: "success", result });
const failure = (res: ServerResponse, status: number, message: string) =>
  sendJson(res, status, { resultCode: -status, message, result: null });

function address(text: string): string {
  if (!ethers.utils.isAddress(text)) throw new RequestError(400, `Not an address: ${text.slice(0, 64)}`);
  return ethers.utils.getAddress(text);
}

function wholeNumber(text: string, what: string): number {
  const value = /^\d{1,15}$/.test(text) ? Number(text) : NaN;
  if (!Number.isSafeInteger(value)) throw new RequestError(400, `Not a ${what}: ${text.slice(0, 64)}`);
  return value;
}

/** `page` and `limit` from the query: whole numbers from 1, the limit at most 100; else the defaults. */
function page(url: URL, defaultLimit: number): Page {
  const read = (name: string, fallback: number) => {
    const value = Number(url.searchParams.get(name));
    return Number.isSafeInteger(value) && value > 0 ? value : fallback;
  };
  return { page: read("page", 1), limit: Math.min(read("limit", defaultLimit), MAX_PAGE_SIZE) };
}

function found<T>(value: T | undefined, what: string): T {
  if (value === undefined) throw new RequestError(404, `${what} not found`);
  return value;
}

type Handler = (match: string[], url: URL) => unknown;

export interface MarketplaceRouteOptions {
  views: MarketplaceViews;
  isValidToken: (token: string | undefined) => Promise<boolean>;
  /** Brings the index up to the chain before a read; a failure leaves the read to what is stored. */
  catchUp: () => Promise<void>;
  log: (line: string) => void;
}

export function marketplaceRoutes({ views, isValidToken, catchUp, log }: MarketplaceRouteOptions): Route {
  const authenticated: [RegExp, Handler][] = [
    [/^\/v2\/stat\/auction\/sales$/, () => views.saleStats()],
    [/^\/v2\/stat\/auction\/weekly$/, () => views.weeklyTop()],
    [/^\/v2\/stat\/auction\/current$/, () => views.popularTop()],
    [/^\/v2\/auctions\/progressing$/, (_, url) => views.progressing(page(url, 12))],
    [/^\/v2\/auctions\/progressing\/([^/]+)$/, ([idx]) => found(views.auctionDetail(wholeNumber(idx, "auction index")), "Auction")],
    [/^\/v2\/auctions\/history\/([^/]+)$/, ([owner], url) => views.trades(address(owner), page(url, 12))],
    [/^\/v2\/auctions\/bidding\/([^/]+)$/, ([owner]) => views.bidding(address(owner))],
    [/^\/v2\/auctions\/success\/([^/]+)$/, ([owner]) => views.won(address(owner))],
    [/^\/v2\/nfts\/auction\/([^/]+)$/, ([owner]) => views.selling(address(owner))],
    [/^\/v2\/nfts\/detail\/([^/]+)\/([^/]+)$/, ([ca, id]) => found(views.nftDetail(address(ca), wholeNumber(id, "token id")), "NFT")],
    [/^\/v2\/nfts\/history\/([^/]+)\/([^/]+)$/, ([ca, id]) => views.nftHistory(address(ca), wholeNumber(id, "token id"))],
    [/^\/v2\/nfts\/owned\/([^/]+)$/, ([owner]) => views.ownedNfts(address(owner))],
    [/^\/v2\/drops$/, () => views.drops()],
    [/^\/v2\/land$/, () => views.landTotals()],
    [/^\/v2\/land\/collections$/, () => views.landCollectionList()],
    [/^\/v2\/land\/collections\/([^/]+)$/, ([id], url) => found(views.landCollection(id, page(url, 12)), "Collection")],
    [
      /^\/v2\/land\/collections\/([^/]+)\/([^/]+)$/,
      ([id, tokenId], url) => {
        const wallet = url.searchParams.get("walletAddress");
        return found(views.landNft(id, wholeNumber(tokenId, "token id"), wallet ? address(wallet) : undefined), "NFT");
      },
    ],
  ];
  // Token metadata is public: wallets and other marketplaces read it without the client's token.
  const open: [RegExp, Handler][] = [[/^\/public\/nfts\/([^/]+)$/, ([id]) => found(views.publicMetadata(wholeNumber(id, "token id")), "NFT")]];

  const match = (table: [RegExp, Handler][], path: string) => {
    for (const [pattern, handler] of table) {
      const matched = pattern.exec(path);
      if (matched) return { handler, params: matched.slice(1).map((part) => decodeURIComponent(part)) };
    }
    return undefined;
  };

  return async (req: IncomingMessage, res: ServerResponse, url: URL) => {
    const isV2 = url.pathname === "/v2" || url.pathname.startsWith("/v2/");
    if (!isV2 && !url.pathname.startsWith("/public/")) return false;
    try {
      if (isV2 && !(await isValidToken(bearerValue(req.headers.authorization)))) throw new RequestError(401, "Unauthorized");
      if (req.method !== "GET" && req.method !== "HEAD") throw new RequestError(405, "Method not allowed");
      const route = match(isV2 ? authenticated : open, url.pathname);
      if (!route) throw new RequestError(404, "Not found");
      await catchUp().catch(() => {});
      success(res, route.handler(route.params, url));
    } catch (error) {
      if (error instanceof RequestError) {
        failure(res, error.status, error.message);
      } else if (error instanceof URIError) {
        failure(res, 400, "Malformed path");
      } else {
        log(`[marketplace] ${req.method} ${url.pathname} failed: ${(error as Error).stack ?? error}`);
        failure(res, 500, "Internal error");
      }
    }
    return true;
  };
}
