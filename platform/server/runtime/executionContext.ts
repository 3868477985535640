// The state of one running function, found by the syscall layer through
// AsyncLocalStorage: the handler's awaits all stay inside the context they
// were started in, however many functions run at once.
import { AsyncLocalStorage } from "node:async_hooks";
import type { JSONValue } from "convex/values";
import type { QueryStream } from "../query/queryStream.ts";
import { ReadSet } from "../query/readSet.ts";
import type { FunctionKind } from "./functionRegistry.ts";

export type UserIdentity = {
  subject: string;
  issuer: string;
  tokenIdentifier: string;
} & Record<string, JSONValue>;

/** What a paginated subscription remembers between runs: where its page ends. */
export interface QueryJournal {
  endCursor: string | null;
}

export class TransactionState {
  readonly readSet = new ReadSet();
  journalOut: QueryJournal | null = null;
  paginated = false;
  /** Whether the function asked who is calling; if not, its result is the same for everyone. */
  readIdentity = false;

  constructor(
    readonly writable: boolean,
    /** The commit timestamp (mutations) or snapshot timestamp (queries). */
    readonly ts: bigint,
    readonly journalIn: QueryJournal | null = null,
  ) {}
}

/** Answers the syscalls of the functions one backend runs. */
export interface SyscallHandler {
  sync(ctx: ExecutionContext, op: string, args: Record<string, unknown>): string;
  async(ctx: ExecutionContext, op: string, args: Record<string, unknown>): Promise<string>;
}

export class ExecutionContext {
  readonly streams = new Map<number, QueryStream>();
  nextStreamId = 1;

  constructor(
    readonly kind: FunctionKind,
    readonly path: string,
    readonly identity: UserIdentity | null,
    readonly requestId: string,
    /** null for actions, which reach the database only through other functions. */
    readonly tx: TransactionState | null,
    readonly syscalls: SyscallHandler,
  ) {}

  /** A context for a function called from this one, sharing its transaction. */
  nested(kind: FunctionKind, path: string): ExecutionContext {
    return new ExecutionContext(kind, path, this.identity, this.requestId, this.tx, this.syscalls);
  }

  requireTransaction(): TransactionState {
    if (!this.tx) throw new Error("The database is not available in actions; use ctx.runQuery or ctx.runMutation.");
    return this.tx;
  }

  requireWritable(): TransactionState {
    const tx = this.requireTransaction();
    if (!tx.writable) throw new Error("Queries cannot write to the database; use a mutation.");
    return tx;
  }
}

export const executionStorage = new AsyncLocalStorage<ExecutionContext>();
