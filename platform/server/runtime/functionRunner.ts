// Runs registered functions: finds them, checks their arguments and results,
// and gives each query and mutation its transaction.
//
// Queries and mutations take turns through one gate; a mutation is one SQLite
// transaction, and commit listeners (subscriptions, scheduler) run inside the
// same turn, so they see exactly the state the commit produced.
import { jsonToConvex, type JSONValue } from "convex/values";
import type { ReadSet } from "../query/readSet.ts";
import type { DocumentStore, DocumentWrite } from "../storage/documentStore.ts";
import { validateValue, type ValidatorJson } from "../values/validate.ts";
import type { CommitClock } from "./clock.ts";
import {
  ExecutionContext,
  executionStorage,
  TransactionState,
  type QueryJournal,
  type UserIdentity,
} from "./executionContext.ts";
import {
  failureFromThrown,
  nestedError,
  newRequestId,
  systemFailure,
  type FunctionFailure,
} from "./functionErrors.ts";
import { canonicalPath, type FunctionKind, type FunctionRegistry, type RegisteredFunction } from "./functionRegistry.ts";
import { Gate } from "./gate.ts";
import { QueryResultCache } from "./queryResultCache.ts";
import type { Scheduler } from "./scheduler.ts";
import { Syscalls, type FunctionCalls } from "./syscalls.ts";

export interface CallRequest {
  path: string;
  /** The arguments object, in Convex JSON form. */
  args: JSONValue;
  identity: UserIdentity | null;
  /** Clients may call only public functions. */
  fromClient: boolean;
  /** The same arguments already passed this function's validator (a live query running again). */
  argsChecked?: boolean;
}

type Result = { ok: true; value: string } | { ok: false; failure: FunctionFailure };

export type QueryOutcome = Result & { readSet: ReadSet; journal: QueryJournal | null; readIdentity: boolean };
export type MutationOutcome = Result & { ts: bigint };
export type ActionOutcome = Result;

/** Runs after every commit, inside the same turn of the gate. */
export type CommitListener = (writes: DocumentWrite[], ts: bigint, origin: unknown) => Promise<void> | void;

export interface MutationHooks {
  /** Runs inside the transaction after the handler; throwing aborts it. */
  beforeCommit?: () => void;
  /** Runs right after COMMIT, before the commit listeners. */
  onCommitted?: (value: string, ts: bigint) => void;
  /** Handed to the commit listeners (the connection that sent the mutation). */
  origin?: unknown;
}

const KIND_NAMES: Record<FunctionKind, string> = { query: "Query", mutation: "Mutation", action: "Action" };
const KIND_LETTERS: Record<FunctionKind, string> = { query: "Q", mutation: "M", action: "A" };

/** A failed call; `data` lets a ConvexError cross into the calling function. */
class CallFailed extends Error {
  readonly data?: JSONValue;
  constructor(readonly failure: FunctionFailure) {
    super(failure.message);
    if (failure.data !== undefined) this.data = failure.data;
  }
}

export class FunctionRunner implements FunctionCalls {
  private readonly gate = new Gate();
  private readonly syscalls: Syscalls;
  private readonly listeners: CommitListener[] = [];
  private readonly results = new QueryResultCache();
  private savepoints = 0;

  constructor(
    private readonly store: DocumentStore,
    private readonly registry: FunctionRegistry,
    private readonly clock: CommitClock,
    scheduler: Scheduler,
    private readonly log: (line: string) => void,
  ) {
    this.syscalls = new Syscalls(store, this, scheduler);
  }

  onCommit(listener: CommitListener) {
    this.listeners.push(listener);
  }

  /** Runs `work` in its own turn of the gate (used for subscription updates). */
  exclusive<T>(work: () => Promise<T>): Promise<T> {
    return this.gate.run(work);
  }

  // ---- entry points ---------------------------------------------------------

  runQuery(request: CallRequest, journal: QueryJournal | null = null): Promise<QueryOutcome> {
    return this.gate.run(() => this.executeQuery(request, journal));
  }

  /**
   * Runs a query, or answers its result from a run no commit has changed since (unless `reuse` is
   * off: live queries keep their own result). The caller must hold the gate.
   */
  async executeQuery(request: CallRequest, journal: QueryJournal | null = null, reuse = true): Promise<QueryOutcome> {
    const path = canonicalPath(request.path);
    // A result an internal caller was given must never answer a client calling an internal function.
    const cacheable = reuse && (!request.fromClient || this.registry.lookup(path)?.visibility === "public");
    const cached = cacheable ? this.results.get(path, request.args, request.identity, journal) : undefined;
    if (cached) return cached;
    const tx = new TransactionState(false, this.clock.now, journal);
    const ctx = new ExecutionContext("query", path, request.identity, newRequestId(), tx, this.syscalls);
    const result = await this.execute(ctx, request);
    const outcome: QueryOutcome = { ...result, readSet: tx.readSet, journal: tx.journalOut ?? journal, readIdentity: tx.readIdentity };
    if (cacheable) this.results.put(path, request.args, request.identity, journal, outcome);
    return outcome;
  }

  runMutation(request: CallRequest, hooks: MutationHooks = {}): Promise<MutationOutcome> {
    return this.gate.run(async () => {
      const ts = this.clock.peekNext();
      const tx = new TransactionState(true, ts);
      const ctx = new ExecutionContext("mutation", canonicalPath(request.path), request.identity, newRequestId(), tx, this.syscalls);
      this.store.begin();
      let writes: DocumentWrite[];
      try {
        const result = await this.execute(ctx, request);
        if (!result.ok) {
          this.store.rollback();
          return { ...result, ts: this.clock.now };
        }
        hooks.beforeCommit?.();
        writes = this.store.commit();
        this.results.invalidate(writes);
        const commitTs = writes.length > 0 ? ts : this.clock.now;
        this.clock.advance(commitTs);
        hooks.onCommitted?.(result.value, commitTs);
        await this.notify(writes, commitTs, hooks.origin);
        return { ...result, ts: commitTs };
      } catch (error) {
        this.store.rollback();
        const failure = failureFromThrown(ctx.requestId, error);
        this.report(ctx, failure);
        return { ok: false, failure, ts: this.clock.now };
      }
    });
  }

  async runAction(request: CallRequest): Promise<ActionOutcome> {
    const ctx = new ExecutionContext("action", canonicalPath(request.path), request.identity, newRequestId(), null, this.syscalls);
    return this.execute(ctx, request);
  }

  /** Runs a small internal write as its own transaction. */
  write<T>(work: () => T): Promise<T> {
    return this.gate.run(async () => {
      this.store.begin();
      let value: T;
      let writes: DocumentWrite[];
      try {
        value = work();
        writes = this.store.commit();
        this.results.invalidate(writes);
      } catch (error) {
        this.store.rollback();
        throw error;
      }
      if (writes.length > 0) {
        const ts = this.clock.peekNext();
        this.clock.advance(ts);
        await this.notify(writes, ts, undefined);
      }
      return value;
    });
  }

  // ---- calls made by running functions ---------------------------------------

  async nested(parent: ExecutionContext, kind: "query" | "mutation", path: string, args: JSONValue): Promise<string> {
    const fn = this.resolveOrThrow(parent.requestId, path, kind, false);
    const ctx = parent.nested(kind, fn.path);
    if (kind === "query") return this.invokeOrThrow(ctx, fn, args);
    // A nested mutation is undone alone if it fails.
    const savepoint = `nested_${++this.savepoints}`;
    const marker = this.store.savepoint(savepoint);
    try {
      const value = await this.invokeOrThrow(ctx, fn, args);
      this.store.releaseSavepoint(savepoint);
      return value;
    } catch (error) {
      this.store.rollbackToSavepoint(savepoint, marker);
      throw error;
    }
  }

  async fromAction(parent: ExecutionContext, kind: FunctionKind, path: string, args: JSONValue): Promise<string> {
    const request: CallRequest = { path, args, identity: parent.identity, fromClient: false };
    const outcome =
      kind === "query"
        ? await this.runQuery(request)
        : kind === "mutation"
          ? await this.runMutation(request)
          : await this.runAction(request);
    if (!outcome.ok) throw nestedError(outcome.failure);
    return outcome.value;
  }

  // ---- shared machinery -------------------------------------------------------

  private async notify(writes: DocumentWrite[], ts: bigint, origin: unknown) {
    for (const listener of this.listeners) {
      try {
        await listener(writes, ts, origin);
      } catch (error) {
        this.log(`after-commit work failed: ${(error as Error).message}`);
      }
    }
  }

  private async execute(ctx: ExecutionContext, request: CallRequest): Promise<Result> {
    let fn: RegisteredFunction;
    try {
      fn = this.resolveOrThrow(ctx.requestId, request.path, ctx.kind, request.fromClient);
    } catch (error) {
      return { ok: false, failure: (error as CallFailed).failure };
    }
    try {
      return { ok: true, value: await this.invokeOrThrow(ctx, fn, request.args, request.argsChecked) };
    } catch (error) {
      const failure = error instanceof CallFailed ? error.failure : failureFromThrown(ctx.requestId, error);
      this.report(ctx, failure);
      return { ok: false, failure };
    }
  }

  private report(ctx: ExecutionContext, failure: FunctionFailure) {
    if (!failure.expected) this.log(`${KIND_LETTERS[ctx.kind]}(${ctx.path}) failed: ${failure.message}`);
  }

  private resolveOrThrow(requestId: string, path: string, kind: FunctionKind, fromClient: boolean): RegisteredFunction {
    const name = canonicalPath(path);
    const fn = this.registry.lookup(name);
    if (!fn || (fromClient && fn.visibility !== "public")) {
      throw new CallFailed(systemFailure(requestId, `Could not find ${fromClient ? "public " : ""}function for '${name}'.`));
    }
    if (fn.kind !== kind) {
      throw new CallFailed(
        systemFailure(requestId, `Trying to execute ${name} as ${KIND_NAMES[kind]}, but it is defined as ${KIND_NAMES[fn.kind]}.`),
      );
    }
    return fn;
  }

  private check(requestId: string, validator: ValidatorJson | null, value: () => JSONValue, label: string) {
    // Without a validator the value is not even decoded: a page of documents costs a parse per call.
    if (!validator) return;
    const error = validateValue(validator, jsonToConvex(value()), (id, table) => this.store.isIdOfTable(id, table));
    if (error) throw new CallFailed(systemFailure(requestId, `${label}: ${error}`));
  }

  /** Runs the handler; failures are thrown as CallFailed or as the handler's error. */
  private async invokeOrThrow(ctx: ExecutionContext, fn: RegisteredFunction, args: JSONValue, argsChecked = false): Promise<string> {
    if (typeof args !== "object" || args === null || Array.isArray(args)) {
      throw new CallFailed(systemFailure(ctx.requestId, "ArgumentValidationError: Arguments must be an object."));
    }
    if (!argsChecked) this.check(ctx.requestId, fn.argsValidator, () => args, "ArgumentValidationError");
    let value: string;
    try {
      value = await executionStorage.run(ctx, () => fn.invoke(JSON.stringify([args])));
    } catch (error) {
      throw error instanceof CallFailed ? error : new CallFailed(failureFromThrown(ctx.requestId, error));
    }
    this.check(ctx.requestId, fn.returnsValidator, () => JSON.parse(value) as JSONValue, "ReturnsValidationError");
    return value;
  }
}
