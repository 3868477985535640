// One client connection speaking Convex's sync protocol over a WebSocket
// (see convex/src/browser/sync/protocol.ts).
//
// Messages are handled one after another, in the order they arrive, except
// actions, which run alongside. The connection keeps the version the client
// has seen (query set, identity, timestamp); every Transition starts there.
import type { JSONValue } from "convex/values";
import type { WebSocket } from "ws";
import { AuthFailure, type TokenVerifier } from "../auth/tokenVerifier.ts";
import { decodeTimestamp, encodeTimestamp, type CommitClock } from "../runtime/clock.ts";
import type { UserIdentity } from "../runtime/executionContext.ts";
import type { FunctionFailure } from "../runtime/functionErrors.ts";
import type { FunctionRunner } from "../runtime/functionRunner.ts";
import { canonicalPath } from "../runtime/functionRegistry.ts";
import { parseJournal, type QueryInstance, type Subscriber, type SubscriptionHub } from "./subscriptions.ts";

interface Version {
  querySet: number;
  identity: number;
  ts: bigint;
}

type ClientMessage =
  | { type: "Connect"; clientTs?: number; maxObservedTimestamp?: string }
  | {
      type: "ModifyQuerySet";
      baseVersion: number;
      newVersion: number;
      modifications: Array<
        | { type: "Add"; queryId: number; udfPath: string; args: JSONValue[]; journal?: string | null }
        | { type: "Remove"; queryId: number }
      >;
    }
  | { type: "Authenticate"; tokenType: "User" | "Admin" | "None"; value?: string; baseVersion: number }
  | { type: "Mutation"; requestId: number; udfPath: string; args: JSONValue[] }
  | { type: "Action"; requestId: number; udfPath: string; args: JSONValue[] }
  | { type: "Event" };

export interface SessionServices {
  runner: FunctionRunner;
  hub: SubscriptionHub;
  clock: CommitClock;
  verifier: TokenVerifier | null;
  log: (line: string) => void;
}

/**
 * Answers a client has not read yet, beyond which it is dropped: a client that stops reading
 * would otherwise make the backend hold every transition it is due, without end.
 */
export const MAX_UNSENT_BYTES = 8 * 1024 * 1024;

const isCount = (value: unknown) => Number.isSafeInteger(value) && (value as number) >= 0;

/** Checks the fields this session copies into its replies or relies on. */
function isWellFormed(message: ClientMessage): boolean {
  if (typeof message !== "object" || message === null) return false;
  switch (message.type) {
    case "ModifyQuerySet":
      return (
        isCount(message.baseVersion) &&
        isCount(message.newVersion) &&
        Array.isArray(message.modifications) &&
        message.modifications.every(
          (change) =>
            isCount(change?.queryId) &&
            (change.type === "Remove" ||
              (change.type === "Add" && typeof change.udfPath === "string" && Array.isArray(change.args))),
        )
      );
    case "Authenticate":
      return isCount(message.baseVersion);
    case "Mutation":
    case "Action":
      return isCount(message.requestId) && typeof message.udfPath === "string" && Array.isArray(message.args);
    default:
      return true;
  }
}

function failureFields(failure: FunctionFailure) {
  return {
    success: false,
    result: failure.clientMessage,
    logLines: [],
    ...(failure.data !== undefined ? { errorData: failure.data } : {}),
  };
}

const versionJson = (v: Version) => `{"querySet":${v.querySet},"identity":${v.identity},"ts":"${encodeTimestamp(v.ts)}"}`;

export class SyncSession implements Subscriber {
  private version: Version = { querySet: 0, identity: 0, ts: 0n };
  /** The version as last sent: where the next Transition starts. */
  private versionText = versionJson(this.version);
  private currentIdentity: UserIdentity | null = null;
  private expiryTimer: NodeJS.Timeout | undefined;
  private readonly queries = new Map<number, QueryInstance>();
  private clientClockSkew: number | undefined;
  private queue: Promise<void> = Promise.resolve();
  private closed = false;

  constructor(
    private readonly socket: WebSocket,
    private readonly services: SessionServices,
  ) {
    services.hub.register(this);
    socket.on("message", (data) => this.receive(data.toString()));
    socket.on("close", () => void this.close());
    socket.on("error", () => socket.terminate());
  }

  // ---- Subscriber -------------------------------------------------------------

  get identity(): UserIdentity | null {
    return this.currentIdentity;
  }

  instanceReplaced(queryId: number, instance: QueryInstance) {
    this.queries.set(queryId, instance);
  }

  isBehind(ts: bigint): boolean {
    return this.version.ts < ts;
  }

  sendTransition(modifications: string[], ts: bigint, next: Partial<Omit<Version, "ts">> = {}) {
    const start = this.version;
    const end: Version = {
      querySet: next.querySet ?? start.querySet,
      identity: next.identity ?? start.identity,
      ts: ts > start.ts ? ts : start.ts,
    };
    const startText = this.versionText;
    this.version = end;
    this.versionText = versionJson(end);
    this.send(
      `{"type":"Transition","startVersion":${startText},"endVersion":${this.versionText},` +
        `"modifications":[${modifications.join(",")}]` +
        (this.clientClockSkew === undefined ? "" : `,"clientClockSkew":${this.clientClockSkew}`) +
        `,"serverTs":${Date.now() * 1_000_000}}`,
    );
  }

  ping() {
    this.send('{"type":"Ping"}');
  }

  // ---- incoming messages ----------------------------------------------------------

  private receive(text: string) {
    let message: ClientMessage;
    try {
      message = JSON.parse(text) as ClientMessage;
    } catch {
      this.fail("Malformed message");
      return;
    }
    this.queue = this.queue.then(() => this.handle(message)).catch((error: Error) => {
      this.services.log(`sync connection error: ${error.message}`);
      this.fail("Internal error");
    });
  }

  private async handle(message: ClientMessage) {
    if (this.closed) return;
    if (!isWellFormed(message)) {
      this.fail("Malformed message");
      return;
    }
    switch (message.type) {
      case "Connect":
        if (typeof message.clientTs === "number") this.clientClockSkew = message.clientTs - Date.now();
        // A client that saw later commits than this clock (a restarted backend)
        // must not be sent timestamps that go backwards.
        if (typeof message.maxObservedTimestamp === "string") {
          this.services.clock.observe(decodeTimestamp(message.maxObservedTimestamp));
        }
        return;
      case "ModifyQuerySet":
        return this.modifyQuerySet(message);
      case "Authenticate":
        return this.authenticate(message);
      case "Mutation":
        return this.runMutation(message);
      case "Action":
        // Started in order (so it sees the identity set before it) but not
        // waited for: an action may take long and runs alongside later messages.
        void this.runAction(message);
        return;
      case "Event":
        return;
      default:
        this.fail(`Unknown message type ${(message as { type: string }).type}`);
    }
  }

  private async modifyQuerySet(message: Extract<ClientMessage, { type: "ModifyQuerySet" }>) {
    if (message.baseVersion !== this.version.querySet) {
      this.fail(`Query set version mismatch: expected ${this.version.querySet}, got ${message.baseVersion}`);
      return;
    }
    const { hub, runner } = this.services;
    await runner.exclusive(async () => {
      const modifications: string[] = [];
      for (const change of message.modifications) {
        const existing = this.queries.get(change.queryId);
        if (existing) {
          hub.unsubscribe(this, change.queryId, existing);
          this.queries.delete(change.queryId);
        }
        if (change.type === "Remove") {
          modifications.push(`{"type":"QueryRemoved","queryId":${change.queryId}}`);
          continue;
        }
        const instance = await hub.subscribe(
          this,
          change.queryId,
          canonicalPath(change.udfPath),
          change.args[0] ?? {},
          parseJournal(change.journal),
        );
        this.queries.set(change.queryId, instance);
        modifications.push(instance.modification(change.queryId));
      }
      this.sendTransition(modifications, this.services.clock.now, { querySet: message.newVersion });
    });
  }

  private async authenticate(message: Extract<ClientMessage, { type: "Authenticate" }>) {
    let identity: UserIdentity | null = null;
    let expiresAt: number | null = null;
    if (message.tokenType === "Admin") {
      this.authError("Admin keys are not accepted by this backend.", message.baseVersion, true);
      return;
    }
    if (message.tokenType === "User") {
      if (!this.services.verifier) {
        this.authError("This backend has no authentication configured.", message.baseVersion, true);
        return;
      }
      try {
        ({ identity, expiresAt } = await this.services.verifier.verify(message.value ?? ""));
      } catch (error) {
        const reason = error instanceof AuthFailure ? error.message : "Could not verify the access token.";
        this.authError(reason, message.baseVersion, true);
        return;
      }
    }
    if (this.closed) return;
    // A refreshed token for the same user changes nothing the queries can see.
    const sameIdentity = JSON.stringify(identity) === JSON.stringify(this.currentIdentity);
    this.currentIdentity = identity;
    this.armExpiry(expiresAt);
    const { hub, runner } = this.services;
    await runner.exclusive(async () => {
      const modifications: string[] = [];
      // Otherwise every query runs again under the new identity.
      for (const [queryId, instance] of sameIdentity ? [] : [...this.queries]) {
        hub.unsubscribe(this, queryId, instance);
        const fresh = await hub.subscribe(this, queryId, instance.path, instance.args, instance.journal);
        this.queries.set(queryId, fresh);
        modifications.push(fresh.modification(queryId));
      }
      this.sendTransition(modifications, this.services.clock.now, { identity: message.baseVersion + 1 });
    });
  }

  private armExpiry(expiresAt: number | null) {
    clearTimeout(this.expiryTimer);
    this.expiryTimer = undefined;
    if (expiresAt === null) return;
    const fire = () => {
      if (Date.now() < expiresAt) {
        this.expiryTimer = setTimeout(fire, Math.min(expiresAt - Date.now(), 2 ** 31 - 1));
        return;
      }
      // The client should have refreshed its token by now; make it start over.
      this.authError("Token expired", this.version.identity - 1, false);
      this.socket.close(1000, "Token expired");
    };
    this.expiryTimer = setTimeout(fire, Math.min(Math.max(0, expiresAt - Date.now()), 2 ** 31 - 1));
    this.expiryTimer.unref();
  }

  private async runMutation(message: Extract<ClientMessage, { type: "Mutation" }>) {
    const outcome = await this.services.runner.runMutation(
      { path: message.udfPath, args: message.args[0] ?? {}, identity: this.identity, fromClient: true },
      {
        origin: this,
        // The response goes out before the Transition that makes it visible.
        onCommitted: (value, ts) =>
          this.send(
            `{"type":"MutationResponse","requestId":${message.requestId},"success":true,` +
              `"result":${value},"ts":"${encodeTimestamp(ts)}","logLines":[]}`,
          ),
      },
    );
    if (!outcome.ok) {
      this.send(JSON.stringify({ type: "MutationResponse", requestId: message.requestId, ...failureFields(outcome.failure) }));
    }
  }

  private async runAction(message: Extract<ClientMessage, { type: "Action" }>) {
    const outcome = await this.services.runner.runAction({
      path: message.udfPath,
      args: message.args[0] ?? {},
      identity: this.identity,
      fromClient: true,
    });
    if (outcome.ok) {
      this.send(`{"type":"ActionResponse","requestId":${message.requestId},"success":true,"result":${outcome.value},"logLines":[]}`);
    } else {
      this.send(JSON.stringify({ type: "ActionResponse", requestId: message.requestId, ...failureFields(outcome.failure) }));
    }
  }

  // ---- outgoing -------------------------------------------------------------------

  private authError(error: string, baseVersion: number, authUpdateAttempted: boolean) {
    this.send(JSON.stringify({ type: "AuthError", error, baseVersion, authUpdateAttempted }));
  }

  private fail(error: string) {
    this.send(JSON.stringify({ type: "FatalError", error }));
    this.socket.close(1011, error.slice(0, 100));
  }

  private send(text: string) {
    if (this.closed || this.socket.readyState !== this.socket.OPEN) return;
    if (this.socket.bufferedAmount > MAX_UNSENT_BYTES) {
      this.services.log(`sync connection dropped: ${this.socket.bufferedAmount} bytes unread`);
      this.socket.terminate();
      return;
    }
    this.socket.send(text);
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    clearTimeout(this.expiryTimer);
    const { hub, runner } = this.services;
    hub.forget(this);
    await runner.exclusive(async () => {
      for (const [queryId, instance] of this.queries) hub.unsubscribe(this, queryId, instance);
      this.queries.clear();
    });
  }
}
