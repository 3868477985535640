import { useRef, useState } from "react";
import { acceptClick, type ClickClock } from "../model/clickGuard";

export type ToggleGuard = "clock" | "inFlight";

interface Override {
  on: boolean;
  delta: number;
}

/**
 * A liked or bookmarked state shown ahead of the server: the click flips it at once, and the override goes
 * as soon as the call returns, whether it succeeded (the live data then carries the new state) or failed
 * (the server's unchanged state shows again). Clicks are limited by a 2-second clock or by the call in flight.
 */
export function useOptimisticToggle(serverOn: boolean, serverCount: number, send: () => Promise<unknown>, guard: ToggleGuard) {
  const [override, setOverride] = useState<Override | null>(null);
  const clock = useRef<ClickClock>({ lastAccepted: null });
  const inFlight = useRef(false);

  const on = override?.on ?? serverOn;
  const count = serverCount + (override?.delta ?? 0);

  /** Answers whether the click was accepted; `signedIn` false accepts it and does nothing more. */
  const toggle = (signedIn = true): boolean => {
    if (guard === "clock" ? !acceptClick(clock.current, Date.now()) : inFlight.current) return false;
    if (!signedIn) return true;
    inFlight.current = true;
    setOverride({ on: !on, delta: (override?.delta ?? 0) + (on ? -1 : 1) });
    void send()
      .catch((error: unknown) => console.warn("Toggle failed", error))
      .finally(() => {
        inFlight.current = false;
        setOverride(null);
      });
    return true;
  };

  return { on, count, toggle };
}
