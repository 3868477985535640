// The marketplace's index in SQLite. The chain's events are the record (`events`, with the blocks
// they were read from); every other table is derived from them by `apply`, in block order. Undoing
// a reorg deletes the events of the abandoned blocks and derives the tables again from the rest.
import Database from "better-sqlite3";

/** Contract addresses (checksummed) the index follows. */
export interface IndexedContracts {
  nfts: string[];
  auction: string;
  drop: string;
  registry: string;
}

export interface IndexedBlock {
  number: number;
  hash: string;
  /** Seconds since the epoch, on the chain's clock. */
  timestamp: number;
}

/** One decoded log. Addresses are checksummed; whole numbers are decimal strings. */
export interface ChainEvent {
  block: number;
  logIndex: number;
  txHash: string;
  contract: string;
  name: string;
  args: Record<string, string>;
}

/** Bump when a derived table changes shape: the index is then read again from the chain. */
const SCHEMA_VERSION = "1";
const ZERO_ADDRESS = "0x0000000000000000000000000000000000000000";

const recordTables = `
  CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS blocks (number INTEGER PRIMARY KEY, hash TEXT NOT NULL, timestamp INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS events (
    block INTEGER NOT NULL, log_index INTEGER NOT NULL, tx_hash TEXT NOT NULL, contract TEXT NOT NULL,
    name TEXT NOT NULL, args TEXT NOT NULL, PRIMARY KEY (block, log_index));
`;

const derivedTables = `
  CREATE TABLE nfts (
    nft_ca TEXT NOT NULL, token_id INTEGER NOT NULL, uri TEXT, holder TEXT NOT NULL, owner TEXT NOT NULL,
    position INTEGER NOT NULL, minted_at INTEGER NOT NULL, last_price TEXT NOT NULL DEFAULT '0',
    PRIMARY KEY (nft_ca, token_id));
  CREATE INDEX nfts_owner ON nfts (owner);
  CREATE TABLE auctions (
    auction_idx INTEGER PRIMARY KEY, nft_ca TEXT NOT NULL, token_id INTEGER NOT NULL, seller TEXT NOT NULL,
    starting_bid TEXT NOT NULL, highest_bid TEXT NOT NULL DEFAULT '0', bid_idx INTEGER NOT NULL DEFAULT 0,
    end_time INTEGER NOT NULL, complete INTEGER NOT NULL DEFAULT 0, cancelled INTEGER NOT NULL DEFAULT 0,
    winner TEXT, created_at INTEGER NOT NULL, settled_at INTEGER);
  CREATE INDEX auctions_token ON auctions (nft_ca, token_id);
  CREATE TABLE bids (
    auction_idx INTEGER NOT NULL, bid_idx INTEGER NOT NULL, bidder TEXT NOT NULL, price TEXT NOT NULL,
    withdrawn INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL, PRIMARY KEY (auction_idx, bid_idx));
  CREATE INDEX bids_bidder ON bids (bidder);
  CREATE TABLE drop_items (
    nft_ca TEXT NOT NULL, token_id INTEGER NOT NULL, price TEXT NOT NULL, listed INTEGER NOT NULL,
    buyer TEXT, sold_price TEXT, sold_at INTEGER, PRIMARY KEY (nft_ca, token_id));
  CREATE TABLE nft_history (
    nft_ca TEXT NOT NULL, token_id INTEGER NOT NULL, block INTEGER NOT NULL, log_index INTEGER NOT NULL,
    event_name TEXT NOT NULL, from_address TEXT, to_address TEXT, price TEXT, tx_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL);
  CREATE INDEX nft_history_token ON nft_history (nft_ca, token_id);
  CREATE TABLE trades (
    block INTEGER NOT NULL, log_index INTEGER NOT NULL, tx_hash TEXT NOT NULL, seller TEXT NOT NULL,
    buyer TEXT NOT NULL, price TEXT NOT NULL, nft_ca TEXT NOT NULL, token_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL, kind TEXT NOT NULL);
  CREATE INDEX trades_seller ON trades (seller);
  CREATE INDEX trades_buyer ON trades (buyer);
  CREATE TABLE playable (nft_ca TEXT PRIMARY KEY, playable INTEGER NOT NULL);
`;
const derivedTableNames = ["nfts", "auctions", "bids", "drop_items", "nft_history", "trades", "playable"];

export class MarketplaceStore {
  readonly db: Database.Database;
  private readonly contracts: IndexedContracts;

  constructor(file: string, contracts: IndexedContracts) {
    this.db = new Database(file);
    this.db.pragma("journal_mode = WAL");
    this.contracts = contracts;
    this.db.exec(recordTables);
    const fingerprint = JSON.stringify({ schema: SCHEMA_VERSION, contracts });
    if (this.meta("fingerprint") !== fingerprint) {
      // Another schema or another deployment: nothing stored describes it.
      this.db.transaction(() => {
        this.clearRecord();
        this.setMeta("fingerprint", fingerprint);
      })();
    } else if (!this.hasDerivedTables()) {
      this.db.transaction(() => this.rederive())();
    }
  }

  close(): void {
    this.db.close();
  }

  meta(key: string): string | undefined {
    const row = this.db.prepare("SELECT value FROM meta WHERE key = ?").get(key) as { value: string } | undefined;
    return row?.value;
  }

  private setMeta(key: string, value: string): void {
    this.db.prepare("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value").run(key, value);
  }

  /** The last block read, if any. */
  lastBlock(): IndexedBlock | undefined {
    return this.db.prepare("SELECT number, hash, timestamp FROM blocks ORDER BY number DESC LIMIT 1").get() as IndexedBlock | undefined;
  }

  /** Stored blocks from `high` down to `low`, highest first. */
  blocksBetween(low: number, high: number): IndexedBlock[] {
    return this.db
      .prepare("SELECT number, hash, timestamp FROM blocks WHERE number BETWEEN ? AND ? ORDER BY number DESC")
      .all(low, high) as IndexedBlock[];
  }

  /** Records a range of blocks and their events, in one transaction. */
  commit(blocks: IndexedBlock[], events: ChainEvent[]): void {
    const timestamps = new Map(blocks.map((block) => [block.number, block.timestamp]));
    const insertBlock = this.db.prepare("INSERT OR REPLACE INTO blocks (number, hash, timestamp) VALUES (?, ?, ?)");
    const insertEvent = this.db.prepare(
      "INSERT INTO events (block, log_index, tx_hash, contract, name, args) VALUES (?, ?, ?, ?, ?, ?)",
    );
    this.db.transaction(() => {
      for (const block of blocks) insertBlock.run(block.number, block.hash, block.timestamp);
      for (const event of [...events].sort((a, b) => a.block - b.block || a.logIndex - b.logIndex)) {
        insertEvent.run(event.block, event.logIndex, event.txHash, event.contract, event.name, JSON.stringify(event.args));
        this.apply(event, timestamps.get(event.block)!);
      }
    })();
  }

  /** Forgets every block above `block` and what their events made. */
  rollBackTo(block: number): void {
    this.db.transaction(() => {
      this.db.prepare("DELETE FROM events WHERE block > ?").run(block);
      this.db.prepare("DELETE FROM blocks WHERE number > ?").run(block);
      this.rederive();
    })();
  }

  /** Forgets everything: the chain was replaced by another one. */
  reset(): void {
    this.db.transaction(() => this.clearRecord())();
  }

  private clearRecord(): void {
    this.db.exec("DELETE FROM events; DELETE FROM blocks;");
    this.rederive();
  }

  private hasDerivedTables(): boolean {
    const row = this.db.prepare("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = 'nfts'").get() as { n: number };
    return row.n > 0;
  }

  private rederive(): void {
    for (const table of derivedTableNames) this.db.exec(`DROP TABLE IF EXISTS ${table}`);
    this.db.exec(derivedTables);
    const rows = this.db
      .prepare(
        `SELECT e.block, e.log_index AS logIndex, e.tx_hash AS txHash, e.contract, e.name, e.args, b.timestamp
         FROM events e JOIN blocks b ON b.number = e.block ORDER BY e.block, e.log_index`,
      )
      .all() as (Omit<ChainEvent, "args"> & { args: string; timestamp: number })[];
    for (const row of rows) this.apply({ ...row, args: JSON.parse(row.args) as Record<string, string> }, row.timestamp);
  }

  private history(event: ChainEvent, nftCA: string, tokenId: string, name: string, from: string | null, to: string | null, price: string | null, at: number) {
    this.db
      .prepare(
        `INSERT INTO nft_history (nft_ca, token_id, block, log_index, event_name, from_address, to_address, price, tx_hash, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(nftCA, Number(tokenId), event.block, event.logIndex, name, from, to, price, event.txHash, at);
  }

  private trade(event: ChainEvent, kind: string, seller: string, buyer: string, price: string, nftCA: string, tokenId: string, at: number) {
    this.db
      .prepare(
        `INSERT INTO trades (block, log_index, tx_hash, seller, buyer, price, nft_ca, token_id, created_at, kind)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(event.block, event.logIndex, event.txHash, seller, buyer, price, nftCA, Number(tokenId), at, kind);
  }

  private auctionRow(auctionIdx: string) {
    return this.db.prepare("SELECT nft_ca, token_id, seller FROM auctions WHERE auction_idx = ?").get(Number(auctionIdx)) as
      | { nft_ca: string; token_id: number; seller: string }
      | undefined;
  }

  /** Folds one event into the derived tables; `at` is its block's timestamp. */
  private apply(event: ChainEvent, at: number): void {
    const { contracts } = this;
    const a = event.args;
    const run = (sql: string, ...params: unknown[]) => this.db.prepare(sql).run(...params);

    if (contracts.nfts.includes(event.contract) && event.name === "Transfer") {
      const { from, to, tokenId } = a;
      // A token held by the auction or the play registry still belongs to whoever put it there.
      const position = to === contracts.auction ? 22 : to === contracts.registry ? 21 : 23;
      const owner = position === 23 ? to : from;
      if (from === ZERO_ADDRESS) {
        run(
          "INSERT OR REPLACE INTO nfts (nft_ca, token_id, uri, holder, owner, position, minted_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
          event.contract, Number(tokenId), a.uri ?? null, to, owner, position, at,
        );
        this.history(event, event.contract, tokenId, "Mint", ZERO_ADDRESS, to, null, at);
        return;
      }
      run("UPDATE nfts SET holder = ?, owner = ?, position = ? WHERE nft_ca = ? AND token_id = ?", to, owner, position, event.contract, Number(tokenId));
      const platformContracts = [contracts.auction, contracts.drop, contracts.registry];
      if (!platformContracts.includes(from) && !platformContracts.includes(to)) {
        this.history(event, event.contract, tokenId, "Transfer", from, to, null, at);
      }
      return;
    }

    if (event.contract === contracts.auction) {
      switch (event.name) {
        case "AuctionRegistered":
          run(
            "INSERT INTO auctions (auction_idx, nft_ca, token_id, seller, starting_bid, end_time, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
            Number(a.auctionIdx), a.nftCA, Number(a.tokenId), a.owner, a.startingBid, Number(a.endTime), at,
          );
          this.history(event, a.nftCA, a.tokenId, "List", a.owner, contracts.auction, a.startingBid, at);
          return;
        case "BidPlaced": {
          run(
            "INSERT INTO bids (auction_idx, bid_idx, bidder, price, created_at) VALUES (?, ?, ?, ?, ?)",
            Number(a.auctionIdx), Number(a.bidIdx), a.bidder, a.price, at,
          );
          run("UPDATE auctions SET highest_bid = ?, bid_idx = ?, end_time = ? WHERE auction_idx = ?", a.price, Number(a.bidIdx), Number(a.endTime), Number(a.auctionIdx));
          const auction = this.auctionRow(a.auctionIdx);
          if (auction) this.history(event, auction.nft_ca, String(auction.token_id), "Bid", a.bidder, null, a.price, at);
          return;
        }
        case "BidWithdrawn": {
          run("UPDATE bids SET withdrawn = 1 WHERE auction_idx = ? AND bid_idx = ?", Number(a.auctionIdx), Number(a.bidIdx));
          const auction = this.auctionRow(a.auctionIdx);
          if (auction) this.history(event, auction.nft_ca, String(auction.token_id), "Bid Withdrawn", a.bidder, null, a.price, at);
          return;
        }
        case "AuctionCancelled": {
          run("UPDATE auctions SET complete = 1, cancelled = 1, settled_at = ? WHERE auction_idx = ?", at, Number(a.auctionIdx));
          const auction = this.auctionRow(a.auctionIdx);
          if (auction) this.history(event, auction.nft_ca, String(auction.token_id), "Cancel", auction.seller, null, null, at);
          return;
        }
        case "AuctionSettled": {
          run("UPDATE auctions SET complete = 1, winner = ?, settled_at = ? WHERE auction_idx = ?", a.winner, at, Number(a.auctionIdx));
          const auction = this.auctionRow(a.auctionIdx);
          if (!auction) return;
          run("UPDATE nfts SET last_price = ? WHERE nft_ca = ? AND token_id = ?", a.price, auction.nft_ca, auction.token_id);
          this.history(event, auction.nft_ca, String(auction.token_id), "Sale", a.seller, a.winner, a.price, at);
          this.trade(event, "auction", a.seller, a.winner, a.price, auction.nft_ca, String(auction.token_id), at);
          return;
        }
      }
      return;
    }

    if (event.contract === contracts.drop) {
      switch (event.name) {
        case "Listed":
          run(
            `INSERT INTO drop_items (nft_ca, token_id, price, listed) VALUES (?, ?, ?, 1)
             ON CONFLICT (nft_ca, token_id) DO UPDATE SET price = excluded.price, listed = 1`,
            a.nftCA, Number(a.tokenId), a.price,
          );
          return;
        case "Delisted":
          run("UPDATE drop_items SET listed = 0 WHERE nft_ca = ? AND token_id = ?", a.nftCA, Number(a.tokenId));
          return;
        case "Purchased":
          run(
            "UPDATE drop_items SET listed = 0, buyer = ?, sold_price = ?, sold_at = ? WHERE nft_ca = ? AND token_id = ?",
            a.buyer, a.price, at, a.nftCA, Number(a.tokenId),
          );
          run("UPDATE nfts SET last_price = ? WHERE nft_ca = ? AND token_id = ?", a.price, a.nftCA, Number(a.tokenId));
          this.history(event, a.nftCA, a.tokenId, "Purchase", contracts.drop, a.buyer, a.price, at);
          this.trade(event, "drop", contracts.drop, a.buyer, a.price, a.nftCA, a.tokenId, at);
          return;
      }
      return;
    }

    if (event.contract === contracts.registry) {
      switch (event.name) {
        case "PlayableSet":
          run("INSERT OR REPLACE INTO playable (nft_ca, playable) VALUES (?, ?)", a.nftCA, a.playable === "true" ? 1 : 0);
          return;
        case "Registered":
          this.history(event, a.nftCA, a.tokenId, "Use in Game", a.player, contracts.registry, null, at);
          return;
        case "Unregistered":
          this.history(event, a.nftCA, a.tokenId, "Return from Game", contracts.registry, a.player, null, at);
          return;
      }
    }
  }
}
