// Test helpers: the index of a test chain (store, indexer and reads) in the chain's data folder.
import path from "node:path";
import type { TestChain } from "../chain/test/support.ts";
import { ChainIndexer } from "./indexer.ts";
import { indexedContracts } from "./server.ts";
import { MarketplaceStore } from "./store.ts";
import { MarketplaceViews } from "./views.ts";

export interface TestIndex {
  store: MarketplaceStore;
  indexer: ChainIndexer;
  views: MarketplaceViews;
  log: string[];
  close(): void;
}

/** Opens (or reopens) the index of `t` in `file`; nothing runs in the background, tests call `sync()`. */
export function openTestIndex(t: TestChain, file = path.join(t.dataDir, "marketplace.sqlite")): TestIndex {
  const contracts = indexedContracts(t.chain.addresses);
  const store = new MarketplaceStore(file, contracts);
  const log: string[] = [];
  const indexer = new ChainIndexer({ store, rpcUrl: t.chain.rpcUrl, contracts, log: (line) => log.push(line), batchSize: 50 });
  return { store, indexer, views: new MarketplaceViews(store, indexer, contracts.nfts[0]), log, close: () => store.close() };
}
