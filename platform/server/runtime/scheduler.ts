// `ctx.scheduler.runAfter`/`runAt`: jobs are documents of the system table
// `_scheduled_functions`, written in the scheduling transaction (so a job
// exists only if its mutation commits) and run by timers after commit. Jobs
// survive restarts: pending ones are re-armed when the backend starts.
import { convexToJson, jsonToConvex, type JSONValue, type Value } from "convex/values";
import type { DocumentStore, DocumentWrite, Fields } from "../storage/documentStore.ts";
import { canonicalPath, type FunctionRegistry } from "./functionRegistry.ts";
import type { FunctionFailure } from "./functionErrors.ts";

export const SCHEDULED_FUNCTIONS_TABLE = "_scheduled_functions";

type JobState =
  | { kind: "pending" }
  | { kind: "inProgress" }
  | { kind: "success" }
  | { kind: "failed"; error: string }
  | { kind: "canceled" };

interface JobFields {
  name: string;
  args: Value[];
  scheduledTime: number;
  completedTime?: number;
  state: JobState;
}

type Outcome = { ok: true } | { ok: false; failure: FunctionFailure };

/** What the scheduler needs from the function runner to run its jobs. */
export interface JobRunner {
  runMutation(
    request: { path: string; args: JSONValue; identity: null; fromClient: false },
    hooks: { beforeCommit: () => void },
  ): Promise<Outcome>;
  runAction(request: { path: string; args: JSONValue; identity: null; fromClient: false }): Promise<Outcome>;
  write<T>(work: () => T): Promise<T>;
}

// Finished jobs stay readable for a week, as on a Convex deployment.
const KEEP_FINISHED_MS = 7 * 24 * 60 * 60 * 1000;
// setTimeout cannot wait longer than this; longer waits re-arm.
const MAX_TIMER_MS = 2 ** 31 - 1;

export class Scheduler {
  private readonly timers = new Map<string, NodeJS.Timeout>();
  private runner: JobRunner | null = null;
  private closed = false;

  constructor(
    private readonly store: DocumentStore,
    private readonly registry: FunctionRegistry,
    private readonly log: (line: string) => void,
  ) {}

  // ---- inside a transaction -------------------------------------------------

  /** Records a job; `runAtSeconds` is a unix time in seconds. Returns the job id. */
  schedule(path: string, runAtSeconds: number, args: JSONValue): string {
    const name = canonicalPath(path);
    const fn = this.registry.lookup(name);
    if (!fn || fn.kind === "query") {
      throw new Error(`Could not find a mutation or action named '${name}' to schedule.`);
    }
    const job: JobFields = {
      name,
      args: [jsonToConvex(args)],
      scheduledTime: Math.round(runAtSeconds * 1000),
      state: { kind: "pending" },
    };
    return this.store.insert(SCHEDULED_FUNCTIONS_TABLE, job as unknown as Fields);
  }

  cancel(id: string) {
    const job = this.job(id);
    if (!job) throw new Error(`No scheduled function with ID ${id}.`);
    if (job.state.kind === "pending" || job.state.kind === "inProgress") {
      this.setState(id, job, { kind: "canceled" });
    }
  }

  // ---- after commit ----------------------------------------------------------

  /** Arms or disarms timers for the jobs a commit wrote. */
  noteWrites(writes: ReadonlyArray<DocumentWrite>) {
    for (const write of writes) {
      if (write.table !== SCHEDULED_FUNCTIONS_TABLE) continue;
      const job = write.after as unknown as JobFields | null;
      if (job?.state.kind === "pending") this.arm(write.id, job.scheduledTime);
      else this.disarm(write.id);
    }
  }

  /**
   * Starts running jobs: re-arms pending ones, fails those a restart
   * interrupted and drops finished ones older than a week.
   */
  async start(runner: JobRunner) {
    this.runner = runner;
    const rows = this.store.scan(`${SCHEDULED_FUNCTIONS_TABLE}.by_creation_time`, Buffer.alloc(0), null, "asc", Number.MAX_SAFE_INTEGER);
    const interrupted: string[] = [];
    const expired: string[] = [];
    for (const row of rows) {
      const job = JSON.parse(row.json) as JobFields & { _id: string };
      if (job.state.kind === "pending") this.arm(job._id, job.scheduledTime);
      else if (job.state.kind === "inProgress") interrupted.push(job._id);
      else if ((job.completedTime ?? Infinity) < Date.now() - KEEP_FINISHED_MS) expired.push(job._id);
    }
    if (interrupted.length > 0 || expired.length > 0) {
      await runner.write(() => {
        for (const id of interrupted) {
          const job = this.job(id);
          if (job?.state.kind === "inProgress") {
            this.setState(id, job, { kind: "failed", error: "The backend stopped while this action was running." });
          }
        }
        for (const id of expired) this.store.delete(id);
      });
    }
  }

  close() {
    this.closed = true;
    for (const timer of this.timers.values()) clearTimeout(timer);
    this.timers.clear();
  }

  // ---- running jobs ----------------------------------------------------------

  private arm(id: string, runAt: number) {
    if (this.closed || !this.runner) return;
    this.disarm(id);
    const delay = Math.max(0, runAt - Date.now());
    const timer = setTimeout(
      () => {
        this.timers.delete(id);
        if (delay > MAX_TIMER_MS) this.arm(id, runAt);
        else void this.execute(id);
      },
      Math.min(delay, MAX_TIMER_MS),
    );
    timer.unref();
    this.timers.set(id, timer);
  }

  private disarm(id: string) {
    const timer = this.timers.get(id);
    if (timer) clearTimeout(timer);
    this.timers.delete(id);
  }

  private async execute(id: string) {
    const runner = this.runner;
    if (!runner || this.closed) return;
    try {
      const job = await runner.write(() => this.job(id));
      if (!job || job.state.kind !== "pending") return;
      const fn = this.registry.lookup(job.name);
      const request = { path: job.name, args: convexToJson(job.args[0] ?? {}), identity: null, fromClient: false as const };
      if (fn?.kind === "action") {
        const started = await runner.write(() => this.transition(id, "pending", { kind: "inProgress" }));
        if (!started) return;
        const outcome = await runner.runAction(request);
        await runner.write(() => this.transition(id, "inProgress", this.finalState(outcome)));
      } else {
        const outcome = await runner.runMutation(request, {
          // The job is marked done in the same transaction as the mutation's writes.
          beforeCommit: () => {
            if (!this.transition(id, "pending", { kind: "success" })) throw new Error("The job is no longer pending.");
          },
        });
        if (!outcome.ok) await runner.write(() => this.transition(id, "pending", this.finalState(outcome)));
      }
    } catch (error) {
      if (!this.closed) this.log(`scheduled function ${id} could not run: ${(error as Error).message}`);
    }
  }

  private finalState(outcome: Outcome): JobState {
    return outcome.ok ? { kind: "success" } : { kind: "failed", error: outcome.failure.message };
  }

  /** Moves a job from `from` to `to`; false when it was not in `from`. */
  private transition(id: string, from: JobState["kind"], to: JobState): boolean {
    const job = this.job(id);
    if (job?.state.kind !== from) return false;
    this.setState(id, job, to);
    return true;
  }

  private job(id: string): JobFields | null {
    const doc = this.store.get(id);
    return doc && doc.table === SCHEDULED_FUNCTIONS_TABLE ? (doc.value as unknown as JobFields) : null;
  }

  private setState(id: string, job: JobFields, state: JobState) {
    const done = state.kind !== "pending" && state.kind !== "inProgress";
    const { _id, _creationTime, ...fields } = job as JobFields & { _id?: string; _creationTime?: number };
    this.store.replace(id, {
      ...fields,
      state,
      ...(done ? { completedTime: Date.now() } : {}),
    } as unknown as Fields);
  }
}
