export interface LimitRule {
  /** seconds */
  window: number;
  max: number;
}

export interface Decision {
  allowed: boolean;
  /** seconds until the window that refused ends; null when allowed */
  retryAfter: number | null;
}

/**
 * Counts events per key in fixed windows, in memory: a restart forgets the counts, which an attacker
 * cannot cause from outside. Expired windows are dropped as the map grows.
 */
export class WindowCounter {
  readonly #windows = new Map<string, { count: number; endsAt: number }>();

  constructor(private readonly now: () => number = Date.now) {}

  /** Counts one event when the rule allows it; a refused event is not counted. */
  consume(key: string, rule: LimitRule): Decision {
    const refused = this.check(key, rule);
    if (!refused.allowed) return refused;
    this.add(key, rule);
    return refused;
  }

  /** Whether one more event would be allowed, without counting it. */
  check(key: string, rule: LimitRule): Decision {
    const window = this.#current(key);
    if (!window || window.count < rule.max) return { allowed: true, retryAfter: null };
    return { allowed: false, retryAfter: Math.max(1, Math.ceil((window.endsAt - this.now()) / 1000)) };
  }

  /** Counts one event. */
  add(key: string, rule: LimitRule): void {
    const window = this.#current(key);
    if (window) window.count += 1;
    else {
      if (this.#windows.size >= 10_000) this.#prune();
      this.#windows.set(key, { count: 1, endsAt: this.now() + rule.window * 1000 });
    }
  }

  #current(key: string) {
    const window = this.#windows.get(key);
    if (window && window.endsAt <= this.now()) {
      this.#windows.delete(key);
      return undefined;
    }
    return window;
  }

  #prune() {
    const now = this.now();
    for (const [key, window] of this.#windows) if (window.endsAt <= now) this.#windows.delete(key);
  }
}
