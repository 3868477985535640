import { ConvexError } from "convex/values";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/fakeHost";
import { createSessionSender, sendKeptSessions, type PlaySession } from "./keptPlaySessions";

/** The host's queue as the commands see it: each player's sessions, answered oldest first. */
function hostQueue(initial: Record<string, PlaySession[]>) {
  const kept = new Map(Object.entries(initial).map(([player, sessions]) => [player, [...sessions]]));
  const invoke = vi.fn(async (command: string, args: Record<string, unknown>) => {
    const sessions = kept.get(args.playerId as string) ?? [];
    if (command === "pending_play_sessions") return [...sessions].sort((a, b) => a.startedAt - b.startedAt);
    if (command === "remove_play_session") {
      kept.set(
        args.playerId as string,
        sessions.filter((s) => !(s.gameId === args.gameId && s.startedAt === args.startedAt)),
      );
      return null;
    }
    throw new Error(`unexpected ${command}`);
  });
  return { invoke, kept: (player: string) => kept.get(player) ?? [] };
}

const session = (gameId: string, startedAt: number, seconds = 10): PlaySession => ({ gameId, startedAt, seconds });

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("kept play sessions", () => {
  it("sends the player's sessions oldest first and forgets each one sent", async () => {
    const host = hostQueue({
      ann: [session("g2", 300), session("g1", 100), session("g1", 200)],
      bob: [session("g1", 50)],
    });
    const record = vi.fn(async (_session: PlaySession) => null);
    await sendKeptSessions("ann", record, null, host.invoke);
    expect(record.mock.calls.map(([s]) => s)).toEqual([session("g1", 100), session("g1", 200), session("g2", 300)]);
    expect(host.kept("ann")).toEqual([]);
    expect(host.kept("bob")).toEqual([session("g1", 50)]);
  });

  it("stops at a session the backend did not take and keeps it and the later ones, in order", async () => {
    const host = hostQueue({ ann: [session("g", 100), session("g", 200), session("g", 300)] });
    const record = vi.fn(async (s: PlaySession) => {
      if (s.startedAt === 200) throw new Error("connection lost");
    });
    await sendKeptSessions("ann", record, null, host.invoke);
    expect(host.kept("ann")).toEqual([session("g", 200), session("g", 300)]);

    record.mockImplementation(async () => {});
    await sendKeptSessions("ann", record, null, host.invoke);
    expect(record.mock.calls.map(([s]) => s.startedAt)).toEqual([100, 200, 200, 300]);
    expect(host.kept("ann")).toEqual([]);
  });

  it.each([
    ["a game the player does not own", new ConvexError("This game is not in your library."), false],
    ["a player not signed in yet", new ConvexError("Sign in to continue."), true],
    ["a server failure", new Error("Server Error"), true],
  ])("after a refusal for %s the session is kept: %s", async (_case, error, kept) => {
    const host = hostQueue({ ann: [session("g", 100), session("g", 200)] });
    const record = vi.fn(async (s: PlaySession) => {
      if (s.startedAt === 100) throw error;
    });
    await sendKeptSessions("ann", record, null, host.invoke);
    expect(host.kept("ann")).toEqual(kept ? [session("g", 100), session("g", 200)] : []);
    expect(console.error).toHaveBeenCalledWith("Failed to record play session:", error);
  });

  it("also sends the session just ended when the host could not keep it, in its place", async () => {
    const host = hostQueue({ ann: [session("g", 100), session("g", 300)] });
    const record = vi.fn(async (_session: PlaySession) => null);
    await sendKeptSessions("ann", record, session("h", 200), host.invoke);
    expect(record.mock.calls.map(([s]) => [s.gameId, s.startedAt])).toEqual([
      ["g", 100],
      ["h", 200],
      ["g", 300],
    ]);
    record.mockClear();
    const keptAlready = hostQueue({ ann: [session("g", 300)] });
    await sendKeptSessions("ann", record, session("g", 300), keptAlready.invoke);
    expect(record).toHaveBeenCalledTimes(1);
  });

  it("sends one batch at a time and runs once more for requests made meanwhile", async () => {
    const first = deferred<void>();
    const send = vi.fn(async (_latest: PlaySession | null) => {
      if (send.mock.calls.length === 1) await first.promise;
    });
    const request = createSessionSender(send);
    const running = request();
    void request(session("g", 1));
    void request(session("g", 2));
    expect(send).toHaveBeenCalledTimes(1);
    first.resolve();
    await running;
    expect(send.mock.calls.map(([latest]) => latest)).toEqual([null, session("g", 2)]);
  });
});
