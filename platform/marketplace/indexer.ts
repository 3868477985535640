// Follows the chain into the store: reads blocks in order from the last one stored (or the start
// block), checks that the stored tip is still on the chain before going on, and on a reorg goes back
// to the highest stored block the chain still has. A chain that shares no stored block (a fresh
// dev chain on the same data folder) is read again from the start.
import { decodeLog, decodeTokenUri, tokenUriCall } from "./contractEvents.ts";
import { JsonRpc, type RpcLog } from "./rpc.ts";
import type { ChainEvent, IndexedBlock, IndexedContracts, MarketplaceStore } from "./store.ts";

export interface IndexerOptions {
  store: MarketplaceStore;
  rpcUrl: string;
  contracts: IndexedContracts;
  /** The first block that can hold the contracts' events. */
  startBlock?: number;
  /** Blocks read per step. */
  batchSize?: number;
  log: (line: string) => void;
}

const ZERO_ADDRESS = "0x0000000000000000000000000000000000000000";

export class ChainIndexer {
  private readonly rpc: JsonRpc;
  private readonly startBlock: number;
  private readonly batchSize: number;
  private running: Promise<void> | undefined;
  private queued: Promise<void> | undefined;
  private timer: NodeJS.Timeout | undefined;
  private lastError = "";
  /** How far the chain's clock runs ahead of this machine's, in seconds. */
  private clockOffset = 0;

  constructor(private readonly options: IndexerOptions) {
    this.rpc = new JsonRpc(options.rpcUrl);
    this.startBlock = options.startBlock ?? 0;
    this.batchSize = options.batchSize ?? 500;
  }

  /** The chain's present time in seconds (its clock may have been moved ahead on a dev chain). */
  chainNow(): number {
    return Math.floor(Date.now() / 1000) + this.clockOffset;
  }

  /** A chain time in seconds as a time on this machine's clock, in milliseconds. */
  toWallClock(chainSeconds: number): number {
    return (chainSeconds - this.clockOffset) * 1000;
  }

  /**
   * Brings the store up to the chain's head. A call made while a sync runs waits for it and then for
   * one more, shared with every other call made meanwhile, so an answer given after `sync()` resolves
   * reflects every block mined before the call.
   */
  sync(): Promise<void> {
    if (this.queued) return this.queued;
    const previous = this.running ?? Promise.resolve();
    const next: Promise<void> = previous
      .catch(() => {})
      .then(() => {
        if (this.queued === next) this.queued = undefined;
        return this.syncOnce();
      })
      .finally(() => {
        if (this.running === next) this.running = undefined;
      });
    this.queued = next;
    this.running = next;
    return next;
  }

  /** Follows the chain every `intervalMs` until `stop()`; failures are logged once per kind. */
  start(intervalMs = 500): void {
    const tick = async () => {
      try {
        await this.sync();
        if (this.lastError) this.options.log("[marketplace] chain reachable again");
        this.lastError = "";
      } catch (error) {
        const message = (error as Error).message;
        if (message !== this.lastError) this.options.log(`[marketplace] indexing paused: ${message}`);
        this.lastError = message;
      }
      if (this.timer) this.timer = setTimeout(tick, intervalMs);
    };
    this.timer = setTimeout(tick, 0);
  }

  async stop(): Promise<void> {
    clearTimeout(this.timer);
    this.timer = undefined;
    await this.running?.catch(() => {});
  }

  private async syncOnce(): Promise<void> {
    const { store } = this.options;
    const head = await this.rpc.blockNumber();
    await this.readClock();
    const tip = store.lastBlock();
    if (tip) {
      const [onChain] = tip.number <= head ? await this.rpc.blocks([tip.number]) : [null];
      if (onChain?.hash !== tip.hash) await this.rewind(Math.min(tip.number - 1, head));
    }
    for (;;) {
      const from = (store.lastBlock()?.number ?? this.startBlock - 1) + 1;
      if (from > head) return;
      const to = Math.min(head, from + this.batchSize - 1);
      if (!(await this.readRange(from, to))) return;
    }
  }

  /** The chain's clock: the pending block's time (which follows a moved clock), at least the head's. */
  private async readClock(): Promise<void> {
    const [pending, latest] = await Promise.all([this.rpc.block("pending"), this.rpc.block("latest")]);
    const chainTime = Math.max(Number(pending?.timestamp ?? 0), Number(latest?.timestamp ?? 0));
    if (chainTime > 0) this.clockOffset = chainTime - Math.floor(Date.now() / 1000);
  }

  /** Goes back from `below` to the highest stored block the chain still has, or starts over. */
  private async rewind(below: number): Promise<void> {
    const { store } = this.options;
    for (let high = below; high >= this.startBlock; high -= 64) {
      const stored = store.blocksBetween(Math.max(this.startBlock, high - 63), high);
      const onChain = await this.rpc.blocks(stored.map((block) => block.number));
      const common = stored.find((block, i) => onChain[i]?.hash === block.hash);
      if (common) {
        this.options.log(`[marketplace] chain reorganised: going back to block ${common.number}`);
        store.rollBackTo(common.number);
        return;
      }
    }
    this.options.log("[marketplace] the chain is not the one indexed: reading it again from the start");
    store.reset();
  }

  /**
   * Reads blocks `from`..`to` and their events; answers false (and stores nothing) when the chain
   * changed under the read, which the next sync sorts out.
   */
  private async readRange(from: number, to: number): Promise<boolean> {
    const { store, contracts } = this.options;
    const numbers = Array.from({ length: to - from + 1 }, (_, i) => from + i);
    const headers = await this.rpc.blocks(numbers);
    if (headers.some((header) => !header)) return false;
    const parent = store.lastBlock();
    if (parent && parent.number === from - 1 && headers[0]!.parentHash !== parent.hash) {
      await this.rewind(parent.number - 1);
      return false;
    }
    const blocks: IndexedBlock[] = headers.map((header) => ({
      number: Number(header!.number),
      hash: header!.hash,
      timestamp: Number(header!.timestamp),
    }));
    const hashes = new Map(blocks.map((block) => [block.number, block.hash]));

    const logs = await this.rpc.call<RpcLog[]>("eth_getLogs", [
      {
        fromBlock: `0x${from.toString(16)}`,
        toBlock: `0x${to.toString(16)}`,
        address: [...contracts.nfts, contracts.auction, contracts.drop, contracts.registry],
      },
    ]);
    if (logs.some((log) => log.removed || hashes.get(Number(log.blockNumber)) !== log.blockHash)) return false;

    const events: ChainEvent[] = [];
    for (const log of logs) {
      const decoded = decodeLog(contracts, log);
      if (!decoded) continue;
      const event: ChainEvent = {
        block: Number(log.blockNumber),
        logIndex: Number(log.logIndex),
        txHash: log.transactionHash,
        ...decoded,
      };
      if (decoded.name === "Transfer" && decoded.args.from === ZERO_ADDRESS) {
        event.args.uri = await this.tokenUri(decoded.contract, decoded.args.tokenId);
      }
      events.push(event);
    }
    store.commit(blocks, events);
    return true;
  }

  /** The token's URI as the contract answers now (token URIs do not change after minting). */
  private async tokenUri(contract: string, tokenId: string): Promise<string> {
    try {
      return decodeTokenUri(await this.rpc.call<string>("eth_call", [{ to: contract, data: tokenUriCall(tokenId) }, "latest"]));
    } catch {
      return "";
    }
  }
}
