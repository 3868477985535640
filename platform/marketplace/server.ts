// The marketplace service: the chain indexer and the HTTP reads over its index, on loopback.
import path from "node:path";
import { ethers } from "ethers";
import { LOOPBACK } from "../shared/config.ts";
import { startHttpServer, type RunningServer } from "../shared/http/server.ts";
import { createMarketplaceTokenCheck } from "./apiToken.ts";
import { ChainIndexer } from "./indexer.ts";
import { marketplaceRoutes } from "./routes.ts";
import { MarketplaceStore, type IndexedContracts } from "./store.ts";
import { MarketplaceViews } from "./views.ts";

const CATCH_UP_WAIT_MS = 2_000;

export interface MarketplaceServiceOptions {
  port: number;
  dataDir: string;
  rpcUrl: string;
  /** The chain's network-record addresses (`grovehallNftAddress`, `nftAuctionAddress`, …). */
  addresses: Record<string, string>;
  jwtSecret: string;
  trustedOrigins: string[];
  log: (line: string) => void;
  /** How often the indexer looks for new blocks; reads also catch up before they answer. */
  pollMs?: number;
}

export function indexedContracts(addresses: Record<string, string>): IndexedContracts {
  const pick = (key: string) => {
    const value = addresses[key];
    if (!value || !ethers.utils.isAddress(value)) throw new Error(`the chain has no ${key}`);
    return ethers.utils.getAddress(value);
  };
  return {
    nfts: [pick("grovehallNftAddress")],
    auction: pick("nftAuctionAddress"),
    drop: pick("grovehallDropAddress"),
    registry: pick("playRegistryAddress"),
  };
}

export async function startMarketplaceService(options: MarketplaceServiceOptions) {
  const contracts = indexedContracts(options.addresses);
  const store = new MarketplaceStore(path.join(options.dataDir, "marketplace.sqlite"), contracts);
  const indexer = new ChainIndexer({ store, rpcUrl: options.rpcUrl, contracts, log: options.log });
  const views = new MarketplaceViews(store, indexer, contracts.nfts[0]);
  const routes = marketplaceRoutes({
    views,
    isValidToken: createMarketplaceTokenCheck(options.jwtSecret),
    // A chain that stopped answering must not hold reads up for long: they answer from the index.
    catchUp: () => Promise.race([indexer.sync(), new Promise<void>((resolve) => setTimeout(resolve, CATCH_UP_WAIT_MS).unref())]),
    log: options.log,
  });
  try {
    await indexer.sync();
  } catch (error) {
    options.log(`[marketplace] the chain is not reachable yet (${(error as Error).message}); reads answer from the stored index`);
  }
  indexer.start(options.pollMs ?? 500);
  let server: RunningServer;
  try {
    server = await startHttpServer({
      name: "marketplace",
      host: LOOPBACK,
      port: options.port,
      trustedOrigins: options.trustedOrigins,
      log: options.log,
      routes: [routes],
    });
  } catch (error) {
    await indexer.stop();
    store.close();
    throw error;
  }
  return {
    url: server.url,
    indexer,
    store,
    async close(): Promise<void> {
      await server.close();
      await indexer.stop();
      store.close();
    },
  };
}

export type MarketplaceService = Awaited<ReturnType<typeof startMarketplaceService>>;
