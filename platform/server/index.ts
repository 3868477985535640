// The local backend: runs the functions of a convex folder against SQLite and
// serves them over Convex's sync protocol and HTTP API.
import { ConvexError, convexToJson, jsonToConvex, type Value } from "convex/values";
import { TokenVerifier, type AuthConfig } from "./auth/tokenVerifier.ts";
import { startHttpServer } from "./http/httpServer.ts";
import { logLine } from "./log.ts";
import { fromJsonText } from "./values/convexJson.ts";
import { CommitClock } from "./runtime/clock.ts";
import { installConvexGlobal } from "./runtime/convexGlobal.ts";
import { FunctionRegistry } from "./runtime/functionRegistry.ts";
import { FunctionRunner } from "./runtime/functionRunner.ts";
import { Scheduler } from "./runtime/scheduler.ts";
import { openDatabase } from "./storage/database.ts";
import { DocumentStore } from "./storage/documentStore.ts";
import { IndexCatalog } from "./storage/indexCatalog.ts";
import { SubscriptionHub } from "./sync/subscriptions.ts";
import type { FunctionFailure } from "./runtime/functionErrors.ts";

export interface BackendOptions {
  port: number;
  dataDir: string;
  convexDir: string;
  /** Set on process.env before the modules load, as a deployment's environment variables. */
  env: Record<string, string>;
  auth: AuthConfig;
  /** Interface to listen on; loopback unless told otherwise. */
  host?: string;
  /** Page origins allowed to call from a browser (CORS and the sync WebSocket); none unless told. */
  allowedOrigins?: string[];
}

export interface Backend {
  url: string;
  runQuery(path: string, args?: object): Promise<unknown>;
  /** Internal functions are allowed. */
  runMutation(path: string, args?: object): Promise<unknown>;
  runAction(path: string, args?: object): Promise<unknown>;
  close(): Promise<void>;
}

function unwrap(outcome: { ok: true; value: string } | { ok: false; failure: FunctionFailure }): unknown {
  if (outcome.ok) return fromJsonText(outcome.value);
  const { failure } = outcome;
  if (failure.data !== undefined) {
    const error = new ConvexError(jsonToConvex(failure.data));
    error.message = failure.message;
    throw error;
  }
  throw new Error(failure.message);
}

export async function startBackend(options: BackendOptions): Promise<Backend> {
  Object.assign(process.env, options.env);
  installConvexGlobal();
  const registry = await FunctionRegistry.load(options.convexDir);
  const db = openDatabase(options.dataDir);
  const store = new DocumentStore(db, new IndexCatalog(registry.schema));
  const clock = new CommitClock();
  const scheduler = new Scheduler(store, registry, logLine);
  const runner = new FunctionRunner(store, registry, clock, scheduler, logLine);
  runner.onCommit((writes) => scheduler.noteWrites(writes));
  const hub = new SubscriptionHub(runner);
  const verifier = new TokenVerifier(options.auth);

  let server;
  try {
    server = await startHttpServer(
      { host: options.host ?? "127.0.0.1", port: options.port, allowedOrigins: options.allowedOrigins ?? [] },
      { runner, registry, clock, verifier, hub, log: logLine },
    );
  } catch (error) {
    db.close();
    throw new Error(`The backend could not listen on port ${options.port}: ${(error as Error).message}`, { cause: error });
  }
  await scheduler.start(runner);
  logLine(`listening on ${server.url} with ${registry.paths().length} functions`);

  const call = (path: string, args: object = {}) => ({
    path,
    args: convexToJson(args as Value),
    identity: null,
    fromClient: false,
  });
  let closing: Promise<void> | null = null;
  return {
    url: server.url,
    runQuery: async (path, args) => unwrap(await runner.runQuery(call(path, args))),
    runMutation: async (path, args) => unwrap(await runner.runMutation(call(path, args))),
    runAction: async (path, args) => unwrap(await runner.runAction(call(path, args))),
    close: () =>
      (closing ??= (async () => {
        scheduler.close();
        await server.close();
        // Let work already admitted finish before the database goes away.
        await runner.exclusive(async () => undefined);
        db.close();
      })()),
  };
}
