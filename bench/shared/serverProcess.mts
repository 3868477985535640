// The benchmark's server side runs in a process of its own so the measured clients do not share its
// event loop; it answers each message in order, and first sends its addresses unasked.
import { fork } from "node:child_process";
import { rmSync } from "node:fs";
import { platformDir } from "./platform.mts";

export function startServerProcess(script: string) {
  const server = fork(script, [], { execArgv: ["--import", "tsx"], cwd: platformDir });
  const replies: Array<(message: any) => void> = [];
  server.on("message", (message) => replies.shift()?.(message));
  const nextReply = () => new Promise<any>((resolve) => replies.push(resolve));
  const ask = (message: object) => {
    const reply = nextReply();
    server.send(message);
    return reply;
  };
  return { nextReply, ask };
}

/** The server side's last step: its data folder removed, the parent told, the channel closed. */
export function finishServerProcess(dataDir: string) {
  rmSync(dataDir, { recursive: true, force: true });
  process.send!({ closed: true });
  process.disconnect();
}
