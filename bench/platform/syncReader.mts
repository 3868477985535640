// A light client of the backend's sync protocol for benchmarks with many
// subscribers: it opens one WebSocket, signs in if given a token, subscribes
// one query, hands each new result to a callback and can send a mutation. The `convex` client does
// the same plus its local cache and callbacks; with a thousand of them in the
// measuring process, their own work would swamp what the backend does.
import { load } from "../shared/platform.mts";

const wsModule = await load("ws");
const WebSocket = wsModule.WebSocket ?? wsModule.default;

export interface SyncReader {
  /** Transitions received after the first result. */
  readonly transitionsSince: number;
  /** Sends a mutation without waiting for its answer. */
  mutation(udfPath: string, args: object): void;
  close(): void;
}

export async function openSyncReader(
  backendUrl: string,
  query: { udfPath: string; args: object },
  token: string | null,
  onResult: (value: any) => void,
): Promise<SyncReader> {
  const socket = new WebSocket(`${backendUrl.replace("http", "ws")}/api/1.48.0/sync`);
  await new Promise((resolve, reject) => {
    socket.once("open", resolve);
    socket.once("error", reject);
  });
  const send = (message: object) => socket.send(JSON.stringify(message));
  let subscribed: () => void = () => {};
  const firstResult = new Promise<void>((resolve) => (subscribed = resolve));
  let transitions = 0;
  let isSubscribed = false;
  socket.on("message", (data: Buffer) => {
    const message = JSON.parse(data.toString());
    if (message.type !== "Transition") return;
    if (isSubscribed) transitions++;
    for (const change of message.modifications) {
      if (change.type === "QueryUpdated" && change.queryId === 0) onResult(change.value);
      else if (change.type === "QueryFailed") throw new Error(`query failed: ${change.errorMessage}`);
    }
    if (message.endVersion.querySet === 1 && !isSubscribed) {
      isSubscribed = true;
      subscribed();
    }
  });
  send({ type: "Connect", sessionId: crypto.randomUUID(), connectionCount: 0, lastCloseReason: null, clientTs: Date.now() });
  if (token) send({ type: "Authenticate", tokenType: "User", value: token, baseVersion: 0 });
  send({
    type: "ModifyQuerySet",
    baseVersion: 0,
    newVersion: 1,
    modifications: [{ type: "Add", queryId: 0, udfPath: query.udfPath, args: [query.args] }],
  });
  await firstResult;
  let requestId = 0;
  return {
    get transitionsSince() {
      return transitions;
    },
    mutation: (udfPath, args) => send({ type: "Mutation", requestId: requestId++, udfPath, args: [args] }),
    close: () => socket.close(),
  };
}
