// Live queries shared by every connection.
//
// Identical subscriptions (same function, arguments, identity and journal)
// share one query instance that runs once per change. After a commit, only
// the instances whose read set the commit touched run again, and only
// results that actually changed are sent.
import type { JSONValue } from "convex/values";
import type { ReadSet } from "../query/readSet.ts";
import type { DocumentWrite } from "../storage/documentStore.ts";
import type { QueryJournal, UserIdentity } from "../runtime/executionContext.ts";
import type { FunctionFailure } from "../runtime/functionErrors.ts";
import type { FunctionRunner, QueryOutcome } from "../runtime/functionRunner.ts";

/** The part of a connection the hub talks to. */
export interface Subscriber {
  /** Sends one Transition with these modifications, ending at `ts`. */
  sendTransition(modifications: string[], ts: bigint): void;
  /** Whether the client must see a transition to `ts` (it waits on a mutation). */
  isBehind(ts: bigint): boolean;
}

export class QueryInstance {
  readonly subscribers = new Map<Subscriber, Set<number>>();
  result!: { ok: true; value: string } | { ok: false; failure: FunctionFailure };
  journal: QueryJournal | null;
  readSet!: ReadSet;
  /** The modification text after its query id, shared by every subscriber. */
  private modificationBody: string | null = null;

  constructor(
    readonly key: string,
    readonly path: string,
    readonly args: JSONValue,
    readonly identity: UserIdentity | null,
    journal: QueryJournal | null,
  ) {
    this.journal = journal;
  }

  /** Takes a new outcome; answers whether the client-visible result changed. */
  update(outcome: QueryOutcome): boolean {
    const journalText = JSON.stringify(outcome.journal);
    const changed =
      this.result === undefined ||
      outcome.ok !== this.result.ok ||
      (outcome.ok
        ? outcome.value !== (this.result as { value: string }).value
        : outcome.failure.clientMessage !== (this.result as { failure: FunctionFailure }).failure.clientMessage) ||
      journalText !== JSON.stringify(this.journal);
    this.result = outcome.ok ? { ok: true, value: outcome.value } : { ok: false, failure: outcome.failure };
    this.journal = outcome.journal;
    this.readSet = outcome.readSet;
    if (changed) this.modificationBody = null;
    return changed;
  }

  /** The QueryUpdated/QueryFailed modification for one subscriber's query id. */
  modification(queryId: number): string {
    this.modificationBody ??= this.buildModificationBody();
    const type = this.result.ok ? "QueryUpdated" : "QueryFailed";
    return `{"type":"${type}","queryId":${queryId},${this.modificationBody}`;
  }

  private buildModificationBody(): string {
    const journal = JSON.stringify(this.journal === null ? null : JSON.stringify(this.journal));
    if (this.result.ok) return `"value":${this.result.value},"logLines":[],"journal":${journal}}`;
    const { failure } = this.result;
    const rest = JSON.stringify({
      errorMessage: failure.clientMessage,
      logLines: [],
      ...(failure.data !== undefined ? { errorData: failure.data } : {}),
    });
    return `${rest.slice(1, -1)},"journal":${journal}}`;
  }
}

function parseJournal(journal: string | null | undefined): QueryJournal | null {
  if (!journal) return null;
  try {
    const parsed = JSON.parse(journal) as QueryJournal;
    return typeof parsed === "object" && parsed !== null ? parsed : null;
  } catch {
    return null;
  }
}

export class SubscriptionHub {
  private readonly instances = new Map<string, QueryInstance>();
  private readonly subscribers = new Set<Subscriber>();

  constructor(private readonly runner: FunctionRunner) {
    runner.onCommit((writes, ts, origin) => this.refresh(writes, ts, origin));
  }

  register(subscriber: Subscriber) {
    this.subscribers.add(subscriber);
  }

  forget(subscriber: Subscriber) {
    this.subscribers.delete(subscriber);
  }

  /** Subscribes; runs the query unless an identical one is live. Caller holds the gate. */
  async subscribe(
    subscriber: Subscriber,
    queryId: number,
    path: string,
    args: JSONValue,
    identity: UserIdentity | null,
    journalText: string | null | undefined,
  ): Promise<QueryInstance> {
    const journal = parseJournal(journalText);
    const key = JSON.stringify([path, args, identity, journal]);
    let instance = this.instances.get(key);
    if (!instance) {
      instance = new QueryInstance(key, path, args, identity, journal);
      instance.update(await this.runner.executeQuery({ path, args, identity, fromClient: true }, journal));
      this.instances.set(key, instance);
    }
    let queryIds = instance.subscribers.get(subscriber);
    if (!queryIds) instance.subscribers.set(subscriber, (queryIds = new Set()));
    queryIds.add(queryId);
    return instance;
  }

  unsubscribe(subscriber: Subscriber, queryId: number, instance: QueryInstance) {
    const queryIds = instance.subscribers.get(subscriber);
    queryIds?.delete(queryId);
    if (queryIds?.size === 0) instance.subscribers.delete(subscriber);
    if (instance.subscribers.size === 0 && this.instances.get(instance.key) === instance) {
      this.instances.delete(instance.key);
    }
  }

  /** After a commit: re-run touched queries and send what changed. Runs inside the gate. */
  private async refresh(writes: DocumentWrite[], ts: bigint, origin: unknown) {
    const updates = new Map<Subscriber, string[]>();
    if (writes.length > 0) {
      for (const instance of [...this.instances.values()]) {
        if (!instance.readSet.touchedBy(writes)) continue;
        const outcome = await this.runner.executeQuery(
          { path: instance.path, args: instance.args, identity: instance.identity, fromClient: true },
          instance.journal,
        );
        if (!instance.update(outcome)) continue;
        for (const [subscriber, queryIds] of instance.subscribers) {
          let list = updates.get(subscriber);
          if (!list) updates.set(subscriber, (list = []));
          for (const queryId of queryIds) list.push(instance.modification(queryId));
        }
      }
    }
    for (const [subscriber, modifications] of updates) subscriber.sendTransition(modifications, ts);
    // The client that sent the mutation resolves it only once it sees `ts`.
    const sender = origin as Subscriber | undefined;
    if (sender && this.subscribers.has(sender) && !updates.has(sender) && sender.isBehind(ts)) {
      sender.sendTransition([], ts);
    }
  }
}
