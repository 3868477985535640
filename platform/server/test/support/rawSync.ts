// A raw sync-protocol connection that records every message the server sends.
import WebSocket from "ws";

export type RawSync = Awaited<ReturnType<typeof rawConnection>>;

export const syncUrl = (backendUrl: string) => `${backendUrl.replace("http", "ws")}/api/1.48.0/sync`;

export async function rawConnection(url: string) {
  const socket = new WebSocket(syncUrl(url));
  const received: any[] = [];
  const waiters: Array<() => void> = [];
  socket.on("message", (data) => {
    received.push(JSON.parse(data.toString()));
    waiters.splice(0).forEach((wake) => wake());
  });
  const closed = new Promise<number>((resolve) => socket.once("close", (code) => resolve(code)));
  await new Promise((resolve, reject) => {
    socket.once("open", resolve);
    socket.once("error", reject);
  });
  const send = (message: object) => socket.send(JSON.stringify(message));
  send({ type: "Connect", sessionId: "00000000-0000-0000-0000-000000000000", connectionCount: 0, lastCloseReason: null, clientTs: Date.now() });
  return {
    socket,
    received,
    send,
    closed,
    async waitFor(accept: (message: any) => boolean): Promise<any> {
      const deadline = Date.now() + 5000;
      for (;;) {
        const found = received.find(accept);
        if (found) return found;
        if (Date.now() > deadline) throw new Error(`no matching message; got ${JSON.stringify(received).slice(0, 2000)}`);
        await new Promise<void>((wake) => {
          waiters.push(wake);
          setTimeout(wake, 100);
        });
      }
    },
    close: () => socket.close(),
  };
}
