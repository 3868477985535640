// A host whose `download_game` jobs a test drives message by message and settles by hand.
import { vi } from "vitest";
import type { HostChannel } from "../../core/host/nativeHost";
import type { DownloadProgress } from "../install/downloadState";

export interface ScriptedJob {
  args: Record<string, unknown>;
  channel: HostChannel<DownloadProgress>;
  settle: (outcome: { reject?: string; resolve?: unknown }) => void;
}

export function scriptedDownloadHost() {
  const jobs: ScriptedJob[] = [];
  const controls: Record<string, unknown>[] = [];
  const host = {
    createChannel<T>(onMessage: (message: T) => void): HostChannel<T> {
      return { id: jobs.length + 1, onmessage: onMessage };
    },
    invoke: vi.fn(async (command: string, args: Record<string, unknown>) => {
      if (command === "control_download") {
        controls.push(args);
        return null;
      }
      return await new Promise((resolve, reject) => {
        jobs.push({
          args,
          channel: args.onProgress as HostChannel<DownloadProgress>,
          settle: (outcome) => (outcome.reject !== undefined ? reject(outcome.reject) : resolve(outcome.resolve)),
        });
      });
    }),
  };
  /** Sends a message on a job's channel: the last job's unless another is named. */
  const send = (status: DownloadProgress["status"], fields: Partial<DownloadProgress> = {}, job = jobs.length - 1) =>
    jobs[job].channel.onmessage({ gameId: String(jobs[job].args.gameId), status, downloaded: 0, total: 0, ...fields });
  /** The games whose jobs were started, in order. */
  const startedGames = () => jobs.map((job) => job.args.gameId);
  const lastJobOf = (gameId: string) => jobs.findLastIndex((job) => job.args.gameId === gameId);
  return { host, jobs, controls, send, startedGames, lastJobOf };
}
