// Live queries shared by every connection.
//
// Identical subscriptions share one query instance that runs once per
// change: same function, arguments and journal, and the same identity when
// the query asks who is calling (a query that never asks is shared by all
// identities). After a commit, only the instances whose read set the commit
// touched run again; each connection gets one Transition with the results
// that actually changed, as soon as all of its touched queries have run.
import type { JSONValue } from "convex/values";
import type { ReadSet } from "../query/readSet.ts";
import type { DocumentWrite } from "../storage/documentStore.ts";
import type { QueryJournal, UserIdentity } from "../runtime/executionContext.ts";
import type { FunctionFailure } from "../runtime/functionErrors.ts";
import type { CallRequest, FunctionRunner, QueryOutcome } from "../runtime/functionRunner.ts";

/** The part of a connection the hub talks to. */
export interface Subscriber {
  readonly identity: UserIdentity | null;
  /** Sends one Transition with these modifications, ending at `ts`. */
  sendTransition(modifications: string[], ts: bigint): void;
  /** Whether the client must see a transition to `ts` (it waits on a mutation). */
  isBehind(ts: bigint): boolean;
  /** The hub moved one of the subscriber's queries to another instance. */
  instanceReplaced(queryId: number, instance: QueryInstance): void;
}

export class QueryInstance {
  readonly subscribers = new Map<Subscriber, Set<number>>();
  result!: { ok: true; value: string } | { ok: false; failure: FunctionFailure };
  journal: QueryJournal | null;
  readSet!: ReadSet;
  /** The modification text after its query id, shared by every subscriber. */
  private modificationBody: string | null = null;
  /** What each run asks the runner; once a run succeeded, its arguments are known to be valid. */
  readonly request: CallRequest;

  constructor(
    readonly key: string,
    readonly path: string,
    readonly args: JSONValue,
    /** null for an instance shared by every identity. */
    readonly identity: UserIdentity | null,
    readonly sharedByAll: boolean,
    journal: QueryJournal | null,
  ) {
    this.journal = journal;
    this.request = { path, args, identity, fromClient: true };
  }

  /** Takes a new outcome; answers whether the client-visible result changed. */
  update(outcome: QueryOutcome): boolean {
    const changed =
      this.result === undefined ||
      outcome.ok !== this.result.ok ||
      (outcome.ok
        ? outcome.value !== (this.result as { value: string }).value
        : outcome.failure.clientMessage !== (this.result as { failure: FunctionFailure }).failure.clientMessage) ||
      !sameJournal(outcome.journal, this.journal);
    this.result = outcome.ok ? { ok: true, value: outcome.value } : { ok: false, failure: outcome.failure };
    if (outcome.ok) this.request.argsChecked = true;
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

function sameJournal(a: QueryJournal | null, b: QueryJournal | null): boolean {
  return a === b || (a !== null && b !== null && a.endCursor === b.endCursor);
}

export function parseJournal(journal: string | null | undefined): QueryJournal | null {
  if (!journal) return null;
  try {
    const parsed = JSON.parse(journal) as QueryJournal;
    return typeof parsed === "object" && parsed !== null ? parsed : null;
  } catch {
    return null;
  }
}

const SHARED = "*";

function addModification(updates: Map<Subscriber, string[]>, subscriber: Subscriber, modification: string) {
  const list = updates.get(subscriber);
  if (list) list.push(modification);
  else updates.set(subscriber, [modification]);
}

function instanceKey(path: string, args: JSONValue, identity: UserIdentity | null | typeof SHARED, journal: QueryJournal | null) {
  return JSON.stringify([path, args, identity, journal]);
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
    journal: QueryJournal | null,
  ): Promise<QueryInstance> {
    const { identity } = subscriber;
    let instance =
      this.instances.get(instanceKey(path, args, SHARED, journal)) ??
      this.instances.get(instanceKey(path, args, identity, journal));
    if (!instance) {
      const outcome = await this.runner.executeQuery({ path, args, identity, fromClient: true }, journal);
      const shared = !outcome.readIdentity;
      const key = instanceKey(path, args, shared ? SHARED : identity, journal);
      instance = new QueryInstance(key, path, args, shared ? null : identity, shared, journal);
      instance.update(outcome);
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
    // The touched instances, and how many of them each subscriber waits for.
    const touched: QueryInstance[] = [];
    const waiting = new Map<Subscriber, number>();
    if (writes.length > 0) {
      for (const instance of this.instances.values()) {
        if (!instance.readSet.touchedBy(writes)) continue;
        touched.push(instance);
        for (const subscriber of instance.subscribers.keys()) waiting.set(subscriber, (waiting.get(subscriber) ?? 0) + 1);
      }
    }
    const updates = new Map<Subscriber, string[]>();
    const sent = new Set<Subscriber>();
    for (const instance of touched) {
      await this.rerun(instance, updates);
      // Still the subscribers it had when the commit came: a query that starts asking for the caller
      // moves them to instances of their own but keeps its list.
      for (const subscriber of instance.subscribers.keys()) {
        const left = waiting.get(subscriber)! - 1;
        waiting.set(subscriber, left);
        const modifications = updates.get(subscriber);
        if (left === 0 && modifications && this.subscribers.has(subscriber)) {
          subscriber.sendTransition(modifications, ts);
          sent.add(subscriber);
        }
      }
    }
    // The client that sent the mutation resolves it only once it sees `ts`.
    const sender = origin as Subscriber | undefined;
    if (sender && this.subscribers.has(sender) && !sent.has(sender) && sender.isBehind(ts)) {
      sender.sendTransition([], ts);
    }
  }

  /** Runs one instance again; adds the modifications it causes to each subscriber's list. */
  private async rerun(instance: QueryInstance, updates: Map<Subscriber, string[]>) {
    const outcome = await this.runner.executeQuery(instance.request, instance.journal, false);
    if (instance.sharedByAll && outcome.readIdentity) {
      // The query now asks who is calling: each identity needs its own instance.
      this.instances.delete(instance.key);
      for (const [subscriber, queryIds] of instance.subscribers) {
        for (const queryId of queryIds) {
          const own = await this.subscribe(subscriber, queryId, instance.path, instance.args, instance.journal);
          subscriber.instanceReplaced(queryId, own);
          addModification(updates, subscriber, own.modification(queryId));
        }
      }
      return;
    }
    if (!instance.update(outcome)) return;
    for (const [subscriber, queryIds] of instance.subscribers) {
      for (const queryId of queryIds) addModification(updates, subscriber, instance.modification(queryId));
    }
  }
}
