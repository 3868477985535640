// The backend killed with SIGKILL in the middle of a stream of mutations, at many points: started
// again on the same data, it has every mutation it acknowledged, and no mutation half-applied.
import assert from "node:assert/strict";
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import { rawConnection } from "./support/rawSync.ts";
import { seededRandom } from "./support/randomInput.ts";

const BACKEND_SCRIPT = path.join(path.dirname(fileURLToPath(import.meta.url)), "support", "backendProcess.ts");
const KILL_POINTS = 8;

function startProcess(dataDir: string): Promise<{ child: ChildProcess; url: string }> {
  const child = spawn(process.execPath, ["--import", "tsx", BACKEND_SCRIPT, dataDir], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let output = "";
    child.stdout!.on("data", (chunk) => {
      output += chunk;
      const match = /serving at (\S+)/.exec(output);
      if (match) resolve({ child, url: match[1]! });
    });
    child.once("exit", (code) => reject(new Error(`the backend exited (${code}) before serving: ${output}`)));
  });
}

function kill(child: ChildProcess): Promise<void> {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once("exit", () => resolve());
    child.kill("SIGKILL");
  });
}

const dataDir = mkdtempSync(path.join(tmpdir(), "backend-crash-"));
after(() => rmSync(dataDir, { recursive: true, force: true }));

test("killed mid-stream at many points, the backend keeps every acknowledged mutation whole", async () => {
  const random = seededRandom(77);
  const acknowledged = new Set<string>();
  for (let point = 0; point < KILL_POINTS; point++) {
    const { child, url } = await startProcess(dataDir);
    try {
      const raw = await rawConnection(url);
      raw.socket.on("message", (data) => {
        const message = JSON.parse(data.toString());
        if (message.type === "MutationResponse" && message.success) acknowledged.add(`p${point}-${message.requestId}`);
      });
      // A stream of two-document mutations, all in flight; the kill lands after a random number of answers.
      const killAfter = 5 + random.int(60);
      for (let i = 0; i < 200; i++) raw.send({ type: "Mutation", requestId: i, udfPath: "messages:sendPair", args: [{ channel: "crash", pair: `p${point}-${i}` }] });
      await raw.waitFor(() => [...acknowledged].filter((pair) => pair.startsWith(`p${point}-`)).length >= killAfter);
    } finally {
      await kill(child);
    }
  }

  const { child, url } = await startProcess(dataDir);
  try {
    const raw = await rawConnection(url);
    raw.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 1, udfPath: "messages:listChannel", args: [{ channel: "crash" }] }] });
    const transition = await raw.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1);
    const docs = transition.modifications[0].value as Array<{ author: string; body: string }>;
    const halves = new Map<string, string[]>();
    for (const doc of docs) halves.set(doc.body, [...(halves.get(doc.body) ?? []), doc.author]);
    for (const [pair, authors] of halves) assert.deepEqual(authors.sort(), ["first", "second"], `pair ${pair} is half there`);
    const missing = [...acknowledged].filter((pair) => !halves.has(pair));
    assert.deepEqual(missing, [], "acknowledged mutations lost");
    assert.ok(acknowledged.size >= KILL_POINTS * 5);
  } finally {
    await kill(child);
  }
});
