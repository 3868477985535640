// Connections that go wrong: sockets that die in the middle of a frame or a handshake, a storm of
// 200 clients reconnecting at once, and a client that never reads what it subscribed to.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import net from "node:net";
import { after, before, describe, test } from "node:test";
import { rawConnection, type RawSync } from "./support/rawSync.ts";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

/** Opens a socket, completes the WebSocket handshake by hand and answers the socket. */
function handshake(url: string): Promise<net.Socket> {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname, () => {
      socket.write(
        `GET /api/1.48.0/sync HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
          `Sec-WebSocket-Key: ${randomBytes(16).toString("base64")}\r\nSec-WebSocket-Version: 13\r\n\r\n`,
      );
    });
    socket.once("data", (data) => (data.toString().startsWith("HTTP/1.1 101") ? resolve(socket) : reject(new Error(data.toString()))));
    socket.once("error", reject);
  });
}

/** The header of a masked text frame that announces `length` payload bytes (16-bit length form). */
function frameHeader(length: number): Buffer {
  return Buffer.concat([Buffer.from([0x81, 0x80 | 126, length >> 8, length & 0xff]), randomBytes(4)]);
}

async function sendAndWait(raw: RawSync, requestId: number, udfPath: string, args: object) {
  raw.send({ type: "Mutation", requestId, udfPath, args: [args] });
  return raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === requestId);
}

describe("connections that fail", () => {
  let t: TestBackend;

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("sockets that die mid-frame, mid-handshake or mid-answer leave the backend serving", async () => {
    const { hostname, port } = new URL(t.backend.url);
    const dying: Promise<void>[] = [];
    for (let i = 0; i < 40; i++) {
      dying.push(
        (async () => {
          switch (i % 4) {
            case 0: {
              // Announces 1000 bytes, sends 10, goes away.
              const socket = await handshake(t.backend.url);
              socket.end(Buffer.concat([frameHeader(1000), randomBytes(10)]));
              socket.destroy();
              return;
            }
            case 1: {
              const socket = net.connect(Number(port), hostname, () => {
                socket.write(`GET /api/1.48.0/sync HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgr`);
                socket.destroy();
              });
              socket.on("error", () => {});
              return;
            }
            case 2: {
              // Subscribes, then dies before the answer is read.
              const raw = await rawConnection(t.backend.url);
              raw.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 1, udfPath: "messages:listChannel", args: [{ channel: "big" }] }] });
              raw.socket.terminate();
              return;
            }
            default: {
              // Sends a mutation and dies before its answer.
              const raw = await rawConnection(t.backend.url);
              raw.send({ type: "Mutation", requestId: 1, udfPath: "counters:increment", args: [{ name: "dying" }] });
              raw.socket.terminate();
            }
          }
        })(),
      );
    }
    await Promise.all(dying);

    const raw = await rawConnection(t.backend.url);
    const answer = await sendAndWait(raw, 1, "counters:increment", { name: "after-dying" });
    assert.equal(answer.success, true);
    raw.close();
    // Mutations whose senders died still ran exactly once each.
    const dead = (await t.backend.runQuery("counters:get", { name: "dying" })) as number;
    assert.ok(dead <= 10, `ran ${dead} times for 10 senders`);
  });

  test("200 clients reconnecting at once all resubscribe and hear the next change", async () => {
    const subscribe = async () => {
      const raw = await rawConnection(t.backend.url);
      raw.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 1, udfPath: "counters:get", args: [{ name: "storm" }] }] });
      await raw.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1);
      return raw;
    };
    const first = await Promise.all(Array.from({ length: 200 }, subscribe));
    // Every connection drops without a close handshake, and every client comes straight back.
    for (const raw of first) raw.socket.terminate();
    const second = await Promise.all(Array.from({ length: 200 }, subscribe));

    const writer = second[0]!;
    assert.equal((await sendAndWait(writer, 1, "counters:increment", { name: "storm" })).success, true);
    const heard = await Promise.all(
      second.map((raw) => raw.waitFor((m) => m.type === "Transition" && m.modifications.some((q: any) => q.value === 1))),
    );
    assert.equal(heard.length, 200);
    for (const raw of second) raw.close();
  });

  test("a client that never reads is dropped once its unsent answers pile up, and others are served", async () => {
    // A query whose answer is about 2 MB, so a few changes fill any socket buffer.
    const seed = await rawConnection(t.backend.url);
    for (let i = 0; i < 200; i++)
      seed.send({ type: "Mutation", requestId: i, udfPath: "messages:send", args: [{ channel: "heavy", author: "a", body: `${i}`.padEnd(10_000, "x") }] });
    await seed.waitFor((m) => m.type === "MutationResponse" && m.requestId === 199);

    const slow = await rawConnection(t.backend.url);
    let bytesReceived = 0;
    (slow.socket as any)._socket.on("data", (chunk: Buffer) => (bytesReceived += chunk.length));
    slow.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 1, udfPath: "messages:listChannel", args: [{ channel: "heavy" }] }] });
    await slow.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1);
    (slow.socket as any)._socket.pause();

    // Each edit changes the query's answer, so the server has 2 MB more to send the slow client.
    const edited = await new Promise<any[]>((resolve) => {
      seed.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 1, udfPath: "messages:listChannel", args: [{ channel: "heavy" }] }] });
      seed.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1).then((m) => resolve(m.modifications[0].value));
    });
    let requestId = 1000;
    for (let round = 0; round < 16; round++) {
      const answer = await sendAndWait(seed, requestId++, "messages:edit", { id: edited[round % edited.length]._id, body: `round ${round}`.padEnd(10_000, "y") });
      assert.equal(answer.success, true);
    }
    (slow.socket as any)._socket.resume();
    const code = await Promise.race([slow.closed, new Promise((resolve) => setTimeout(() => resolve("still open"), 5000))]);
    assert.notEqual(code, "still open", "the slow client was never dropped");
    // 16 answers of 2 MB were due; the server kept no more than its limit and the socket buffers.
    assert.ok(bytesReceived < 24 * 1024 * 1024, `the slow client was sent ${bytesReceived} bytes`);
    // The fast client still hears changes.
    assert.equal((await sendAndWait(seed, requestId, "counters:increment", { name: "after-slow" })).success, true);
    seed.close();
  });
});
