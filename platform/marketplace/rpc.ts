// A small JSON-RPC client for the indexer: plain calls and batches (one request for many block
// headers), with a timeout so a node that stopped answering cannot stall the service.
const TIMEOUT_MS = 10_000;

interface RpcAnswer {
  id: number;
  result?: unknown;
  error?: { message?: string };
}

export interface RpcBlock {
  number: string;
  hash: string;
  parentHash: string;
  timestamp: string;
}

export interface RpcLog {
  address: string;
  topics: string[];
  data: string;
  blockNumber: string;
  blockHash: string;
  transactionHash: string;
  logIndex: string;
  removed?: boolean;
}

export class JsonRpc {
  private nextId = 1;
  constructor(readonly url: string) {}

  private async post(body: unknown): Promise<unknown> {
    const response = await fetch(this.url, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(TIMEOUT_MS),
    });
    if (!response.ok) throw new Error(`chain node answered ${response.status}`);
    return response.json();
  }

  private static result(answer: RpcAnswer | undefined, method: string): unknown {
    if (!answer) throw new Error(`chain node gave no answer to ${method}`);
    if (answer.error) throw new Error(`${method}: ${answer.error.message ?? "error"}`);
    return answer.result;
  }

  async call<T>(method: string, params: unknown[] = []): Promise<T> {
    const answer = (await this.post({ jsonrpc: "2.0", id: this.nextId++, method, params })) as RpcAnswer;
    return JsonRpc.result(answer, method) as T;
  }

  /** Runs the calls in one request; the answers come back in the calls' order. */
  async batch<T>(method: string, paramsList: unknown[][]): Promise<T[]> {
    if (paramsList.length === 0) return [];
    const first = this.nextId;
    this.nextId += paramsList.length;
    const answers = (await this.post(paramsList.map((params, i) => ({ jsonrpc: "2.0", id: first + i, method, params })))) as RpcAnswer[];
    if (!Array.isArray(answers)) throw new Error(`chain node did not answer the ${method} batch`);
    const byId = new Map(answers.map((answer) => [answer.id, answer]));
    return paramsList.map((_, i) => JsonRpc.result(byId.get(first + i), method) as T);
  }

  blockNumber = async () => Number(await this.call<string>("eth_blockNumber"));

  /** Headers of the blocks `numbers` (null for a block the node does not have). */
  blocks = (numbers: number[]) => this.batch<RpcBlock | null>("eth_getBlockByNumber", numbers.map((n) => [`0x${n.toString(16)}`, false]));

  block = async (tag: string) => this.call<RpcBlock | null>("eth_getBlockByNumber", [tag, false]);
}
