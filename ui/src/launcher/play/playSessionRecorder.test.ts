import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { HostEvent } from "../../core/host/nativeHost";
import { signIn, signOut } from "../testing/signedInUser";
import { startPlaySessionRecorder, type PlaySessionEnded } from "./playSessionRecorder";
import { runningGamesStore } from "./runningGamesStore";

/** A host event source the test can fire; remembers whether anyone still listens. */
function eventSource() {
  let handler: ((event: HostEvent<PlaySessionEnded>) => void) | null = null;
  const listen = vi.fn(async (_name: string, callback: (event: HostEvent<PlaySessionEnded>) => void) => {
    handler = callback;
    return () => {
      handler = null;
    };
  });
  const fire = async (payload: PlaySessionEnded) => {
    handler?.({ event: "game-session-ended", payload });
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  return { listen, fire, listening: () => handler !== null };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  runningGamesStore.setState({ running: { g1: "running" } });
  signIn();
});
afterEach(() => signOut());

describe("play-session recorder", () => {
  it("clears the running state and sends the session", async () => {
    const source = eventSource();
    const record = vi.fn();
    startPlaySessionRecorder(record, source.listen);
    await settle();
    expect(source.listen).toHaveBeenCalledWith("game-session-ended", expect.any(Function));
    await source.fire({ gameId: "g1", startedAt: 1_750_000_000_000, seconds: 5 });
    expect(runningGamesStore.getState().running).toEqual({});
    expect(record).toHaveBeenCalledWith({ gameId: "g1", startedAt: 1_750_000_000_000, seconds: 5 });
  });

  it.each([
    ["a session of 0 seconds", () => {}, 0],
    ["a negative length", () => {}, -2],
    ["a player who signed out while the game ran", signOut, 30],
  ])("clears the running state but records nothing for %s", async (_name, before, seconds) => {
    const source = eventSource();
    const record = vi.fn();
    startPlaySessionRecorder(record, source.listen);
    await settle();
    before();
    await source.fire({ gameId: "g1", startedAt: 1, seconds });
    expect(runningGamesStore.getState().running).toEqual({});
    expect(record).not.toHaveBeenCalled();
  });

  it("stops listening when stopped, even before the subscription was confirmed", async () => {
    const source = eventSource();
    const stop = startPlaySessionRecorder(() => {}, source.listen);
    stop();
    await settle();
    expect(source.listening()).toBe(false);
  });
});
