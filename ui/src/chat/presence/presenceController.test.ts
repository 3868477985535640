import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AWAY_DELAY_MS, HEARTBEAT_INTERVAL_MS, PresenceController, type PresenceSnapshot } from "./presenceController";

class FakeWindow {
  private listeners = new Map<string, Set<() => void>>();
  addEventListener(type: string, listener: () => void) {
    if (!this.listeners.has(type)) this.listeners.set(type, new Set());
    this.listeners.get(type)!.add(listener);
  }
  removeEventListener(type: string, listener: () => void) {
    this.listeners.get(type)?.delete(listener);
  }
  fire(type: "focus" | "blur") {
    for (const listener of this.listeners.get(type) ?? []) listener();
  }
  count(type: string) {
    return this.listeners.get(type)?.size ?? 0;
  }
}

describe("presence controller", () => {
  let calls: string[];
  let focus: FakeWindow;
  let seen: PresenceSnapshot[];
  let controller: PresenceController;
  const heartbeats = () => calls.filter((call) => call === "heartbeat").length;

  beforeEach(() => {
    vi.useFakeTimers();
    calls = [];
    seen = [];
    focus = new FakeWindow();
    controller = new PresenceController(
      {
        heartbeat: () => {
          calls.push("heartbeat");
          return Promise.reject(new Error("offline"));
        },
        setStatus: (status) => {
          calls.push(`status:${status}`);
          return Promise.resolve();
        },
      },
      focus,
      (snapshot) => seen.push(snapshot),
    );
  });
  afterEach(() => {
    controller.stop();
    vi.useRealTimers();
  });

  it("starts online in system mode, beats at once and every 30 s, and ignores failed beats", () => {
    controller.start();
    expect(controller.current).toEqual({ status: "online", mode: "system" });
    expect(heartbeats()).toBe(1);
    vi.advanceTimersByTime(HEARTBEAT_INTERVAL_MS * 3);
    expect(heartbeats()).toBe(4);
  });

  it("goes away five minutes after the window loses focus, then sends no beats until focus returns", () => {
    controller.start();
    focus.fire("blur");
    vi.advanceTimersByTime(AWAY_DELAY_MS - 1);
    expect(controller.current.status).toBe("online");
    vi.advanceTimersByTime(1);
    expect(controller.current.status).toBe("away");
    expect(calls.at(-1)).toBe("status:away");
    const beatsWhenAway = heartbeats();
    vi.advanceTimersByTime(HEARTBEAT_INTERVAL_MS * 4);
    expect(heartbeats()).toBe(beatsWhenAway);
    focus.fire("focus");
    expect(controller.current.status).toBe("online");
    expect(heartbeats()).toBe(beatsWhenAway + 1);
  });

  it("a focus before the delay cancels the away timer", () => {
    controller.start();
    focus.fire("blur");
    vi.advanceTimersByTime(AWAY_DELAY_MS / 2);
    focus.fire("focus");
    vi.advanceTimersByTime(AWAY_DELAY_MS);
    expect(controller.current.status).toBe("online");
    expect(calls).not.toContain("status:away");
  });

  it("in manual mode sends no beats, ignores focus changes and sends each pick; system mode beats at once", () => {
    controller.start();
    controller.pick("away");
    expect(controller.current.status).toBe("online");
    controller.setMode("manual");
    const beats = heartbeats();
    controller.pick("offline");
    focus.fire("blur");
    vi.advanceTimersByTime(AWAY_DELAY_MS + HEARTBEAT_INTERVAL_MS * 2);
    focus.fire("focus");
    expect(controller.current).toEqual({ status: "offline", mode: "manual" });
    expect(heartbeats()).toBe(beats);
    expect(calls.at(-1)).toBe("status:offline");
    controller.setMode("system");
    expect(controller.current).toEqual({ status: "online", mode: "system" });
    expect(heartbeats()).toBe(beats + 1);
  });

  it("on stop sends offline once, stops the timers and removes its listeners", () => {
    controller.start();
    focus.fire("blur");
    controller.stop();
    controller.stop();
    expect(calls.filter((call) => call === "status:offline")).toHaveLength(1);
    expect(focus.count("focus") + focus.count("blur")).toBe(0);
    const beats = heartbeats();
    vi.advanceTimersByTime(AWAY_DELAY_MS * 2);
    expect(heartbeats()).toBe(beats);
    expect(calls).not.toContain("status:away");
  });
});
