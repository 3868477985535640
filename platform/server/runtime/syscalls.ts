// The syscalls `convex/server` makes on behalf of a running function:
// database reads and writes, auth, nested calls, scheduling and metadata.
import { convexToJson, type JSONValue, type Value } from "convex/values";
import { paginate } from "../query/paginate.ts";
import { openSource, QueryStream, rowsNeeded, type SerializedQuery } from "../query/queryStream.ts";
import type { DocumentStore, Fields } from "../storage/documentStore.ts";
import { fromJsonOrUndefined, fromPatchJson } from "../values/convexJson.ts";
import { tableNumberOfId } from "../values/documentIds.ts";
import { encodeKey, prefixSuccessor } from "../values/keyEncoding.ts";
import type { ExecutionContext, SyscallHandler } from "./executionContext.ts";
import type { FunctionKind } from "./functionRegistry.ts";
import type { Scheduler } from "./scheduler.ts";

/** Calls from a running function into other functions. */
export interface FunctionCalls {
  /** `ctx.runQuery`/`ctx.runMutation` inside a query or mutation: same transaction. */
  nested(ctx: ExecutionContext, kind: "query" | "mutation", path: string, args: JSONValue): Promise<string>;
  /** `ctx.runQuery`/`runMutation`/`runAction` inside an action: each its own transaction. */
  fromAction(ctx: ExecutionContext, kind: FunctionKind, path: string, args: JSONValue): Promise<string>;
  /** Runs a small write (scheduling from an action) as its own committed transaction. */
  write<T>(work: () => T): Promise<T>;
}

type Args = Record<string, unknown>;

const TABLE_NAME = /^[A-Za-z][A-Za-z0-9_]*$/;

function functionName(args: Args): string {
  if (typeof args.name === "string") return args.name;
  throw new Error("Only function references from `api` and `internal` can be called here.");
}

/** Replaces `db.vars.commitTs` placeholders with the commit timestamp. */
function resolveCommitTs(json: unknown, ts: bigint): unknown {
  if (Array.isArray(json)) return json.map((item) => resolveCommitTs(item, ts));
  if (typeof json !== "object" || json === null) return json;
  const record = json as Record<string, unknown>;
  const keys = Object.keys(record);
  if (keys.length === 1 && keys[0] === "$commitTs") return convexToJson(ts);
  return Object.fromEntries(keys.map((key) => [key, resolveCommitTs(record[key], ts)]));
}

export class Syscalls implements SyscallHandler {
  constructor(
    private readonly store: DocumentStore,
    private readonly calls: FunctionCalls,
    private readonly scheduler: Scheduler,
  ) {}

  sync(ctx: ExecutionContext, op: string, args: Args): string {
    switch (op) {
      case "1.0/queryStream": {
        const tx = ctx.requireTransaction();
        const query = args.query as SerializedQuery;
        this.checkTableName(this.tableOfQuery(query));
        const opened = openSource(this.store, query, tx.readSet, undefined, rowsNeeded(query));
        const queryId = ctx.nextStreamId++;
        ctx.streams.set(queryId, new QueryStream(opened.rows, query.operators));
        return JSON.stringify({ queryId });
      }
      case "1.0/queryCleanup":
        ctx.streams.delete(args.queryId as number);
        return "{}";
      case "1.0/db/normalizeId": {
        const id = args.idString as string;
        return JSON.stringify({ id: this.store.isIdOfTable(id, args.table as string) ? id : null });
      }
      case "1.0/getSnapshotTs":
        return JSON.stringify(convexToJson(ctx.requireTransaction().ts));
      default:
        throw new Error(`${op} is not supported by this backend.`);
    }
  }

  async async(ctx: ExecutionContext, op: string, args: Args): Promise<string> {
    switch (op) {
      case "1.0/get":
        return this.get(ctx, args);
      case "1.0/insert":
        return this.insert(ctx, args);
      case "1.0/shallowMerge":
        return this.patch(ctx, args);
      case "1.0/replace": {
        const tx = ctx.requireWritable();
        const id = this.writableId(args);
        this.store.replace(id, fromJsonOrUndefined(resolveCommitTs(args.value, tx.ts)) as Fields);
        return "null";
      }
      case "1.0/remove":
        ctx.requireWritable();
        this.store.delete(this.writableId(args));
        return "null";
      case "1.0/queryStreamNext": {
        const stream = ctx.streams.get(args.queryId as number);
        if (!stream) throw new Error("This query has already been closed.");
        const row = stream.next();
        return row ? `{"value":${row.json},"done":false}` : `{"value":null,"done":true}`;
      }
      case "1.0/queryPage":
        return this.queryPage(ctx, args);
      case "1.0/count": {
        const tx = ctx.requireTransaction();
        const table = args.table as string;
        tx.readSet.add({ index: `${table}.by_creation_time`, lo: Buffer.alloc(0), hi: null });
        return JSON.stringify(this.store.count(table));
      }
      case "1.0/getUserIdentity":
        if (ctx.tx) ctx.tx.readIdentity = true;
        return JSON.stringify(ctx.identity);
      case "1.0/runUdf": {
        const kind = args.udfType === "mutation" ? "mutation" : "query";
        return this.calls.nested(ctx, kind, functionName(args), args.args as JSONValue);
      }
      case "1.0/actions/query":
        return this.calls.fromAction(ctx, "query", functionName(args), args.args as JSONValue);
      case "1.0/actions/mutation":
        return this.calls.fromAction(ctx, "mutation", functionName(args), args.args as JSONValue);
      case "1.0/actions/action":
        return this.calls.fromAction(ctx, "action", functionName(args), args.args as JSONValue);
      case "1.0/schedule":
        ctx.requireWritable();
        return JSON.stringify(this.scheduler.schedule(functionName(args), args.ts as number, args.args as JSONValue));
      case "1.0/actions/schedule": {
        const id = await this.calls.write(() =>
          this.scheduler.schedule(functionName(args), args.ts as number, args.args as JSONValue),
        );
        return JSON.stringify(id);
      }
      case "1.0/cancel_job":
        ctx.requireWritable();
        this.scheduler.cancel(args.id as string);
        return "null";
      case "1.0/actions/cancel_job":
        await this.calls.write(() => this.scheduler.cancel(args.id as string));
        return "null";
      case "1.0/getFunctionMetadata":
        return JSON.stringify({ name: ctx.path, componentPath: "" });
      case "1.0/getDeploymentMetadata":
        return JSON.stringify({ name: "local", region: null, class: "local" });
      case "1.0/getRequestMetadata":
        return JSON.stringify({
          ip: null,
          userAgent: null,
          requestId: ctx.requestId,
          scheduledFunctionId: null,
          authToken: null,
        });
      default:
        throw new Error(`${op} is not supported by this backend.`);
    }
  }

  // ---- database -------------------------------------------------------------

  private tableOfQuery(query: SerializedQuery): string {
    const { source } = query;
    if (source.type === "FullTableScan") return source.tableName;
    return source.indexName.slice(0, source.indexName.lastIndexOf("."));
  }

  private checkTableName(table: string) {
    if (!TABLE_NAME.test(table.replace(/^_/, ""))) throw new Error(`Invalid table name "${table}".`);
  }

  /** Resolves the table of `id`, checking it against an explicitly named table. */
  private tableOf(id: unknown, table: unknown): string | null {
    if (typeof id !== "string" || tableNumberOfId(id) === null) {
      throw new Error(`Invalid ID "${String(id)}": not an ID of this backend.`);
    }
    const actual = this.store.tableOfId(id);
    if (typeof table === "string" && actual !== null && actual !== table) {
      throw new Error(`ID "${id}" belongs to table "${actual}", not "${table}".`);
    }
    return actual;
  }

  private get(ctx: ExecutionContext, args: Args): string {
    const tx = ctx.requireTransaction();
    const id = args.id as string;
    const table = this.tableOf(id, args.table);
    if (table === null) return "null";
    if (table.startsWith("_") !== Boolean(args.isSystem)) {
      throw new Error(
        table.startsWith("_")
          ? "System tables can only be read with ctx.db.system."
          : "ctx.db.system can only read system tables.",
      );
    }
    const key = encodeKey([id]);
    tx.readSet.add({ index: `${table}.by_id`, lo: key, hi: prefixSuccessor(key) });
    return this.store.get(id)?.json ?? "null";
  }

  private insert(ctx: ExecutionContext, args: Args): string {
    const tx = ctx.requireWritable();
    const table = args.table as string;
    if (!TABLE_NAME.test(table)) throw new Error(`Invalid table name "${table}".`);
    const value = fromJsonOrUndefined(resolveCommitTs(args.value, tx.ts));
    if (typeof value !== "object" || value === null || Array.isArray(value) || value instanceof ArrayBuffer) {
      throw new Error("A document must be an object.");
    }
    const id = this.store.insert(table, value as Fields);
    return JSON.stringify({ _id: id });
  }

  private patch(ctx: ExecutionContext, args: Args): string {
    const tx = ctx.requireWritable();
    const id = this.writableId(args);
    const existing = this.store.get(id);
    if (!existing) throw new Error(`Update on nonexistent document ID ${id}`);
    const changes = fromPatchJson(resolveCommitTs(args.value, tx.ts) as Record<string, unknown>);
    const merged: Record<string, Value | undefined> = { ...existing.value };
    for (const [field, value] of Object.entries(changes)) {
      if (value === undefined) delete merged[field];
      else merged[field] = value;
    }
    this.store.replace(id, merged as Fields);
    return "null";
  }

  private writableId(args: Args): string {
    const table = this.tableOf(args.id, args.table);
    if (table === null) throw new Error(`Document with ID "${String(args.id)}" does not exist.`);
    if (table.startsWith("_")) throw new Error("System tables (prefixed with `_`) are read-only.");
    return args.id as string;
  }

  private queryPage(ctx: ExecutionContext, args: Args): string {
    const tx = ctx.requireTransaction();
    if (tx.paginated) {
      throw new Error(
        "This query or mutation function ran multiple paginated queries. Convex only supports a single paginated query in each function.",
      );
    }
    tx.paginated = true;
    const query = args.query as SerializedQuery;
    this.checkTableName(this.tableOfQuery(query));
    const endCursor = (args.endCursor as string | null | undefined) ?? tx.journalIn?.endCursor ?? null;
    const result = paginate(
      this.store,
      query,
      {
        cursor: (args.cursor as string | null) ?? null,
        endCursor,
        pageSize: args.pageSize as number,
        maximumRowsRead: args.maximumRowsRead as number | null,
        maximumBytesRead: args.maximumBytesRead as number | null,
      },
      tx.readSet,
    );
    // Remember where this page ends, so its next runs end at the same place.
    tx.journalOut = { endCursor: result.continueCursor };
    return (
      `{"page":[${result.page.join(",")}],"isDone":${result.isDone},` +
      `"continueCursor":${JSON.stringify(result.continueCursor)},` +
      `"splitCursor":${JSON.stringify(result.splitCursor)},"pageStatus":${JSON.stringify(result.pageStatus)}}`
    );
  }
}
