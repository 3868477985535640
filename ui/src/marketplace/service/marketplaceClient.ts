// The marketplace service: the platform's index of the chain's auctions and NFTs. Every answer comes in
// an envelope (`resultCode`, `message`, `result`); a negative code or a non-2xx status is a failure.
import { marketplaceApiToken, marketplaceApiUrl } from "./marketplaceSettings";
import type { Auction, DropProject, LandCollectionPage, LandCollectionSummary, LandNft, LandTotals, Nft, NftEvent, SaleStats, Trade } from "./types";

interface Envelope<T> {
  resultCode: number;
  message?: string;
  result: T;
}

export interface MarketplaceClientOptions {
  baseUrl: string;
  token: string;
  fetch?: typeof fetch;
}

const segment = (value: string | number) => encodeURIComponent(String(value));

/** The service knows nothing under that path (an auction, NFT or collection that does not exist). */
export class NotFoundError extends Error {}

const NOT_FOUND = 404;

/** A detail read: null when the service has no such thing. */
async function orNull<T>(read: Promise<T | null>): Promise<T | null> {
  try {
    return await read;
  } catch (error) {
    if (error instanceof NotFoundError) return null;
    throw error;
  }
}

/** The first list in an answer: the answer itself, or its first list-valued field. */
export function firstList<T>(result: unknown): T[] {
  if (Array.isArray(result)) return result as T[];
  if (result && typeof result === "object") {
    const list = Object.values(result).find(Array.isArray);
    if (list) return list as T[];
  }
  return [];
}

export function createMarketplaceClient({ baseUrl, token, fetch: fetchImpl = (...args) => fetch(...args) }: MarketplaceClientOptions) {
  const base = baseUrl.replace(/\/+$/, "");

  async function get<T>(path: string, signal?: AbortSignal): Promise<T> {
    const response = await fetchImpl(`${base}${path}`, { headers: { Authorization: `Bearer ${token}` }, signal });
    if (response.status === NOT_FOUND) throw new NotFoundError(`Request failed (${response.status})`);
    if (!response.ok) throw new Error(`Request failed (${response.status})`);
    const envelope = (await response.json()) as Envelope<T>;
    if (envelope?.resultCode === -NOT_FOUND) throw new NotFoundError(envelope.message || "Not found");
    if (typeof envelope?.resultCode !== "number" || envelope.resultCode < 0) {
      throw new Error(envelope?.message || "Request failed");
    }
    return envelope.result;
  }

  const paged = (page: number, limit: number) => `?page=${page}&limit=${limit}`;

  return {
    saleStats: (signal?: AbortSignal) => get<SaleStats>("/v2/stat/auction/sales", signal),
    weeklyTop: async (signal?: AbortSignal) => firstList<Auction>(await get<unknown>("/v2/stat/auction/weekly", signal)),
    popularTop: async (signal?: AbortSignal) => firstList<Auction>(await get<unknown>("/v2/stat/auction/current", signal)),
    runningAuctions: (page: number, limit: number, signal?: AbortSignal) =>
      get<{ auctionCount: number; auctions: Auction[] }>(`/v2/auctions/progressing${paged(page, limit)}`, signal),
    auction: (auctionIdx: string | number, signal?: AbortSignal) =>
      orNull(get<Auction | null>(`/v2/auctions/progressing/${segment(auctionIdx)}`, signal)),
    nftDetail: (nftCA: string, tokenId: string | number, signal?: AbortSignal) =>
      orNull(get<Nft | null>(`/v2/nfts/detail/${segment(nftCA)}/${segment(tokenId)}`, signal)),
    nftHistory: async (nftCA: string, tokenId: string | number, signal?: AbortSignal) =>
      firstList<NftEvent>(await get<unknown>(`/v2/nfts/history/${segment(nftCA)}/${segment(tokenId)}`, signal)),
    ownedNfts: async (address: string, signal?: AbortSignal) =>
      firstList<Nft>(await get<unknown>(`/v2/nfts/owned/${segment(address)}`, signal)),
    tradeHistory: (address: string, page: number, limit: number, signal?: AbortSignal) =>
      get<{ historyCount: number; histories: Trade[] }>(`/v2/auctions/history/${segment(address)}${paged(page, limit)}`, signal),
    landTotals: (signal?: AbortSignal) => get<LandTotals>("/v2/land", signal),
    landCollections: (signal?: AbortSignal) =>
      get<{ nftOnSale?: number; collections: LandCollectionSummary[] }>("/v2/land/collections", signal),
    landCollection: (collectionId: string, page: number, limit: number, signal?: AbortSignal) =>
      orNull(get<LandCollectionPage | null>(`/v2/land/collections/${segment(collectionId)}${paged(page, limit)}`, signal)),
    landNft: (collectionId: string, tokenId: string, walletAddress: string | null, signal?: AbortSignal) =>
      orNull(
        get<LandNft | null>(
          `/v2/land/collections/${segment(collectionId)}/${segment(tokenId)}${walletAddress ? `?walletAddress=${segment(walletAddress)}` : ""}`,
          signal,
        ),
      ),
    /** The drop catalogue: the platform's projects with their collections and tokens. */
    dropCatalogue: async (signal?: AbortSignal) => firstList<DropProject>(await get<unknown>("/v2/drops", signal)),
  };
}

export type MarketplaceClient = ReturnType<typeof createMarketplaceClient>;

export const marketplace: MarketplaceClient = createMarketplaceClient({ baseUrl: marketplaceApiUrl, token: marketplaceApiToken });
