// Answers of the marketplace's reads, shaped from the index: NFTs, auctions with their bids, NFT
// histories, trades, sale statistics and the land drop. Amounts stay decimal strings of TALVO wei;
// times are ISO strings on this machine's clock.
import { landCollections, landTokenIds } from "../chain/demoLand.ts";
import { demoCollection } from "../chain/demoNfts.ts";
import { dropCatalogue } from "./dropCatalogue.ts";
import { parseTokenUri, type TokenMetadata } from "./metadata.ts";
import type { ChainIndexer } from "./indexer.ts";
import type { MarketplaceStore } from "./store.ts";

interface NftRow {
  nft_ca: string;
  token_id: number;
  uri: string | null;
  owner: string;
  position: number;
  minted_at: number;
  last_price: string;
}

interface AuctionRow {
  auction_idx: number;
  nft_ca: string;
  token_id: number;
  seller: string;
  starting_bid: string;
  highest_bid: string;
  bid_idx: number;
  end_time: number;
  complete: number;
  cancelled: number;
  winner: string | null;
  created_at: number;
}

interface BidRow {
  bid_idx: number;
  bidder: string;
  price: string;
  withdrawn: number;
  created_at: number;
}

const DAY = 24 * 60 * 60;
const TOP_SIZE = 10;

const sum = (values: string[]) => values.reduce((total, value) => total + BigInt(value), 0n).toString();
const byAmountDesc = (a: string, b: string) => (BigInt(b) > BigInt(a) ? 1 : BigInt(b) < BigInt(a) ? -1 : 0);

export interface Page {
  page: number;
  limit: number;
}

export class MarketplaceViews {
  private readonly metadataCache = new Map<string, TokenMetadata>();
  private readonly landIds = landTokenIds();
  private catalogue: ReturnType<typeof dropCatalogue> | undefined;

  constructor(
    private readonly store: MarketplaceStore,
    private readonly clock: Pick<ChainIndexer, "chainNow" | "toWallClock">,
    private readonly landNftCA: string,
  ) {}

  private get db() {
    return this.store.db;
  }

  private time(chainSeconds: number): string {
    return new Date(this.clock.toWallClock(chainSeconds)).toISOString();
  }

  private metadata(uri: string | null): TokenMetadata {
    const key = uri ?? "";
    let parsed = this.metadataCache.get(key);
    if (!parsed) {
      parsed = parseTokenUri(uri);
      this.metadataCache.set(key, parsed);
    }
    return parsed;
  }

  private nftRow(nftCA: string, tokenId: number): NftRow | undefined {
    return this.db.prepare("SELECT * FROM nfts WHERE nft_ca = ? AND token_id = ?").get(nftCA, tokenId) as NftRow | undefined;
  }

  /** The collection an NFT contract stands for; its image is that of its first token. */
  collection(nftCA: string) {
    const first = this.db.prepare("SELECT uri FROM nfts WHERE nft_ca = ? ORDER BY token_id LIMIT 1").get(nftCA) as { uri: string | null } | undefined;
    const known = nftCA === this.landNftCA;
    return {
      name: known ? demoCollection.name : nftCA,
      image: this.metadata(first?.uri ?? null).image ?? "",
      description: known ? demoCollection.description : "",
    };
  }

  private nft(row: NftRow) {
    const metadata = this.metadata(row.uri);
    const playable = this.db.prepare("SELECT playable FROM playable WHERE nft_ca = ?").get(row.nft_ca) as { playable: number } | undefined;
    return {
      tokenId: row.token_id,
      nftCA: row.nft_ca,
      name: metadata.name ?? `#${row.token_id}`,
      image: metadata.image ?? "",
      animation_url: metadata.animation_url ?? null,
      description: metadata.description ?? "",
      address: row.owner,
      createdAt: this.time(row.minted_at),
      lastPrice: row.last_price,
      position: row.position,
      // Registerable: it can be moved into a game now (in the wallet, of a playable collection).
      features: { registerable: row.position === 23 && playable?.playable === 1, registered: row.position === 21 },
      attributes: metadata.attributes,
      collection: this.collection(row.nft_ca),
    };
  }

  nftDetail(nftCA: string, tokenId: number) {
    const row = this.nftRow(nftCA, tokenId);
    return row ? this.nft(row) : undefined;
  }

  ownedNfts(address: string) {
    const rows = this.db.prepare("SELECT * FROM nfts WHERE owner = ? ORDER BY nft_ca, token_id").all(address) as NftRow[];
    return rows.map((row) => this.nft(row));
  }

  nftHistory(nftCA: string, tokenId: number) {
    const rows = this.db
      .prepare("SELECT * FROM nft_history WHERE nft_ca = ? AND token_id = ? ORDER BY block DESC, log_index DESC")
      .all(nftCA, tokenId) as { event_name: string; from_address: string | null; to_address: string | null; price: string | null; created_at: number; tx_hash: string }[];
    return rows.map((row) => ({
      eventName: row.event_name,
      from: row.from_address,
      to: row.to_address,
      price: row.price,
      createdAt: this.time(row.created_at),
      txHash: row.tx_hash,
    }));
  }

  private auction(row: AuctionRow) {
    const bids = this.db
      .prepare("SELECT * FROM bids WHERE auction_idx = ? ORDER BY bid_idx")
      .all(row.auction_idx) as BidRow[];
    const nftRow = this.nftRow(row.nft_ca, row.token_id);
    return {
      auctionIdx: row.auction_idx,
      nftCA: row.nft_ca,
      tokenId: row.token_id,
      nft: nftRow ? this.nft(nftRow) : null,
      collection: this.collection(row.nft_ca),
      address: row.seller,
      startingBid: row.starting_bid,
      highestBid: row.highest_bid,
      bidders: new Set(bids.map((bid) => bid.bidder)).size,
      expireAt: this.time(row.end_time),
      complete: row.complete === 1,
      cancelled: row.cancelled === 1,
      winner: row.winner,
      createdAt: this.time(row.created_at),
      biddings: bids.map((bid) => ({
        bidIdx: bid.bid_idx,
        bidder: bid.bidder,
        price: bid.price,
        withdraw: bid.withdrawn === 1,
        createdAt: this.time(bid.created_at),
      })),
    };
  }

  private auctions(where: string, ...params: unknown[]) {
    const rows = this.db.prepare(`SELECT * FROM auctions WHERE ${where} ORDER BY auction_idx DESC`).all(...params) as AuctionRow[];
    return rows.map((row) => this.auction(row));
  }

  auctionDetail(auctionIdx: number) {
    const row = this.db.prepare("SELECT * FROM auctions WHERE auction_idx = ?").get(auctionIdx) as AuctionRow | undefined;
    return row ? this.auction(row) : undefined;
  }

  /** Auctions not settled or cancelled yet: running ones and ended ones waiting to be claimed. */
  progressing({ page, limit }: Page) {
    const { n } = this.db.prepare("SELECT count(*) AS n FROM auctions WHERE complete = 0").get() as { n: number };
    const rows = this.db
      .prepare("SELECT * FROM auctions WHERE complete = 0 ORDER BY auction_idx DESC LIMIT ? OFFSET ?")
      .all(limit, (page - 1) * limit) as AuctionRow[];
    return { auctionCount: n, page, limit, auctions: rows.map((row) => this.auction(row)) };
  }

  /** This week's auctions (listed in the last 7 days, or still open) by highest bid. */
  weeklyTop() {
    const since = this.clock.chainNow() - 7 * DAY;
    return this.auctions("cancelled = 0 AND (created_at >= ? OR complete = 0)", since)
      .sort((a, b) => byAmountDesc(a.highestBid, b.highestBid) || b.bidders - a.bidders)
      .slice(0, TOP_SIZE);
  }

  /** Running auctions by number of bidders, then highest bid. */
  popularTop() {
    return this.auctions("complete = 0 AND end_time > ?", this.clock.chainNow())
      .sort((a, b) => b.bidders - a.bidders || byAmountDesc(a.highestBid, b.highestBid))
      .slice(0, TOP_SIZE);
  }

  saleStats() {
    const now = this.clock.chainNow();
    const since = (hours: number) =>
      (this.db.prepare("SELECT price FROM trades WHERE kind = 'auction' AND created_at >= ?").all(now - hours * 3600) as { price: string }[]).map(
        (row) => row.price,
      );
    const [day, week] = [since(24), since(168)];
    return { nftSaleCount24: day.length, nftSaleCount168: week.length, nftSaleVolume24: sum(day), nftSaleVolume168: sum(week) };
  }

  /** Open auctions where `address` has a bid it has not withdrawn. */
  bidding(address: string) {
    return this.auctions(
      "complete = 0 AND auction_idx IN (SELECT auction_idx FROM bids WHERE bidder = ? AND withdrawn = 0)",
      address,
    );
  }

  /** Ended auctions that `address` won, claimed or not. */
  won(address: string) {
    return this.auctions(
      `cancelled = 0 AND bid_idx > 0 AND (complete = 1 OR end_time <= ?)
       AND (SELECT bidder FROM bids WHERE bids.auction_idx = auctions.auction_idx AND bids.bid_idx = auctions.bid_idx) = ?`,
      this.clock.chainNow(),
      address,
    );
  }

  /** Open auctions of `address` as the seller. */
  selling(address: string) {
    return this.auctions("complete = 0 AND seller = ?", address);
  }

  /** Sales and purchases of `address`, newest first. */
  trades(address: string, { page, limit }: Page) {
    const { n } = this.db.prepare("SELECT count(*) AS n FROM trades WHERE seller = ? OR buyer = ?").get(address, address) as { n: number };
    const rows = this.db
      .prepare("SELECT * FROM trades WHERE seller = ? OR buyer = ? ORDER BY block DESC, log_index DESC LIMIT ? OFFSET ?")
      .all(address, address, limit, (page - 1) * limit) as {
      tx_hash: string;
      seller: string;
      buyer: string;
      price: string;
      created_at: number;
      nft_ca: string;
      token_id: number;
    }[];
    return {
      historyCount: n,
      page,
      limit,
      histories: rows.map((row) => {
        const metadata = this.metadata(this.nftRow(row.nft_ca, row.token_id)?.uri ?? null);
        return {
          txHash: row.tx_hash,
          from: row.seller,
          to: row.buyer,
          price: row.price,
          createdAt: this.time(row.created_at),
          nft: { image: metadata.image ?? "", name: metadata.name ?? `#${row.token_id}`, tokenId: row.token_id },
          collection: { name: this.collection(row.nft_ca).name },
        };
      }),
    };
  }

  /** Public metadata of a token of the community collection. */
  publicMetadata(tokenId: number) {
    const row = this.nftRow(this.landNftCA, tokenId);
    if (!row) return undefined;
    const { name, description, image, animation_url, attributes } = this.metadata(row.uri);
    return { name, description, image, animation_url, attributes };
  }

  /** The drop catalogue: fixed configuration, made once. */
  drops() {
    this.catalogue ??= dropCatalogue(this.landNftCA);
    return this.catalogue;
  }

  // ---- the land drop

  private landItems(collectionId: string) {
    const tokenIds = this.landIds.get(collectionId) ?? [];
    const config = landCollections.find((collection) => collection.id === collectionId)!;
    return tokenIds.map((tokenId) => {
      const item = this.db.prepare("SELECT * FROM drop_items WHERE nft_ca = ? AND token_id = ?").get(this.landNftCA, tokenId) as
        | { price: string; listed: number; buyer: string | null; sold_price: string | null }
        | undefined;
      const nft = this.nftRow(this.landNftCA, tokenId);
      const metadata = this.metadata(nft?.uri ?? null);
      return {
        tokenId,
        nft,
        metadata,
        name: metadata.name ?? config.parcels[tokenIds.indexOf(tokenId)]?.name ?? `#${tokenId}`,
        price: item?.price ?? (BigInt(config.price) * 10n ** 18n).toString(),
        listed: item?.listed === 1,
        sold: Boolean(item?.buyer),
        soldPrice: item?.sold_price ?? "0",
      };
    });
  }

  private landSummary(collectionId: string) {
    const config = landCollections.find((collection) => collection.id === collectionId)!;
    const items = this.landItems(collectionId);
    const soldAmount = items.filter((item) => item.sold).length;
    const nftOnSale = items.filter((item) => item.listed).length;
    const image = items[0]?.metadata.image ?? "";
    return {
      collectionId: config.id,
      id: config.id,
      name: config.name,
      description: config.description,
      image,
      imageUrl: image,
      price: (BigInt(config.price) * 10n ** 18n).toString(),
      totalVolume: sum(items.filter((item) => item.sold).map((item) => item.soldPrice)),
      soldAmount,
      totalAmount: items.length,
      nftOnSale,
      onSale: nftOnSale > 0,
      web3: config.web3,
      genesisPass: config.genesisPass,
      items,
    };
  }

  landTotals() {
    const summaries = landCollections.map((collection) => this.landSummary(collection.id));
    return {
      totalAmount: summaries.reduce((total, summary) => total + summary.totalAmount, 0),
      soldAmount: summaries.reduce((total, summary) => total + summary.soldAmount, 0),
      totalVolume: sum(summaries.map((summary) => summary.totalVolume)),
      nftOnSale: summaries.reduce((total, summary) => total + summary.nftOnSale, 0),
    };
  }

  landCollectionList() {
    const summaries = landCollections.map((collection) => this.landSummary(collection.id));
    return {
      nftOnSale: summaries.reduce((total, summary) => total + summary.nftOnSale, 0),
      collections: summaries.map(({ items: _items, ...summary }) => summary),
    };
  }

  landCollection(collectionId: string, { page, limit }: Page) {
    if (!this.landIds.has(collectionId)) return undefined;
    const { items, ...summary } = this.landSummary(collectionId);
    return {
      ...summary,
      landCount: items.length,
      page,
      limit,
      nfts: items.slice((page - 1) * limit, page * limit).map((item) => ({
        tokenId: item.tokenId,
        name: item.name,
        image: item.metadata.image ?? "",
        price: item.price,
        sold: item.sold,
      })),
    };
  }

  landNft(collectionId: string, tokenId: number, walletAddress: string | undefined) {
    if (!this.landIds.has(collectionId)) return undefined;
    const summary = this.landSummary(collectionId);
    const item = summary.items.find((candidate) => candidate.tokenId === tokenId);
    if (!item) return undefined;
    const owner = item.nft?.owner ?? null;
    return {
      tokenId,
      nftCA: this.landNftCA,
      collectionId,
      name: item.name,
      image: item.metadata.image ?? "",
      price: item.price,
      sold: item.sold,
      owner,
      ownedByWallet: walletAddress !== undefined && owner === walletAddress,
      description: item.metadata.description ?? summary.description,
      attributes: item.metadata.attributes,
      web3: summary.web3,
      genesisPass: summary.genesisPass,
    };
  }
}
