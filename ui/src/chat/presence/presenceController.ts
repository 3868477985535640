// The presence of the user while the communication panel is open: heartbeats every 30 s, "away" after
// five minutes out of focus in the automatic mode, and the user's own pick in the manual mode.

export type PresenceStatus = "online" | "away" | "offline";
export type PresenceMode = "system" | "manual";

export const HEARTBEAT_INTERVAL_MS = 30_000;
export const AWAY_DELAY_MS = 300_000;

export interface PresenceSnapshot {
  status: PresenceStatus;
  mode: PresenceMode;
}

export interface PresenceBackend {
  heartbeat: () => Promise<unknown>;
  setStatus: (status: PresenceStatus) => Promise<unknown>;
}

/** The window whose focus and blur move the status. */
export interface FocusSource {
  addEventListener: (type: "focus" | "blur", listener: () => void) => void;
  removeEventListener: (type: "focus" | "blur", listener: () => void) => void;
}

const ignoreFailure = (call: () => Promise<unknown>) => {
  call().catch(() => undefined);
};

export class PresenceController {
  private snapshot: PresenceSnapshot = { status: "online", mode: "system" };
  private heartbeatTimer: ReturnType<typeof setInterval> | null = null;
  private awayTimer: ReturnType<typeof setTimeout> | null = null;
  private stopped = true;

  constructor(
    private readonly backend: PresenceBackend,
    private readonly focusSource: FocusSource,
    private readonly onChange: (snapshot: PresenceSnapshot) => void,
  ) {}

  get current(): PresenceSnapshot {
    return this.snapshot;
  }

  start(): void {
    if (!this.stopped) return;
    this.stopped = false;
    this.focusSource.addEventListener("focus", this.onFocus);
    this.focusSource.addEventListener("blur", this.onBlur);
    this.restartHeartbeats();
  }

  /** Ends presence for this panel: the user shows as offline until the next one opens. */
  stop(): void {
    if (this.stopped) return;
    this.stopped = true;
    this.stopHeartbeats();
    this.cancelAway();
    this.focusSource.removeEventListener("focus", this.onFocus);
    this.focusSource.removeEventListener("blur", this.onBlur);
    ignoreFailure(() => this.backend.setStatus("offline"));
  }

  setMode(mode: PresenceMode): void {
    this.cancelAway();
    if (mode === "system") {
      this.update({ mode, status: "online" });
      this.restartHeartbeats();
    } else {
      this.stopHeartbeats();
      this.update({ mode, status: this.snapshot.status });
    }
  }

  /** The user's pick; only the manual mode takes one. */
  pick(status: PresenceStatus): void {
    if (this.snapshot.mode !== "manual") return;
    this.update({ ...this.snapshot, status });
    ignoreFailure(() => this.backend.setStatus(status));
  }

  private readonly onBlur = () => {
    if (this.snapshot.mode !== "system") return;
    this.cancelAway();
    this.awayTimer = setTimeout(() => {
      this.awayTimer = null;
      if (this.stopped || this.snapshot.mode !== "system") return;
      this.update({ ...this.snapshot, status: "away" });
      this.stopHeartbeats();
      ignoreFailure(() => this.backend.setStatus("away"));
    }, AWAY_DELAY_MS);
  };

  private readonly onFocus = () => {
    if (this.snapshot.mode !== "system") return;
    this.cancelAway();
    this.update({ ...this.snapshot, status: "online" });
    this.restartHeartbeats();
  };

  /** A restart sends one heartbeat at once, then one every interval. */
  private restartHeartbeats(): void {
    this.stopHeartbeats();
    ignoreFailure(this.backend.heartbeat);
    this.heartbeatTimer = setInterval(() => ignoreFailure(this.backend.heartbeat), HEARTBEAT_INTERVAL_MS);
  }

  private stopHeartbeats(): void {
    if (this.heartbeatTimer !== null) clearInterval(this.heartbeatTimer);
    this.heartbeatTimer = null;
  }

  private cancelAway(): void {
    if (this.awayTimer !== null) clearTimeout(this.awayTimer);
    this.awayTimer = null;
  }

  private update(snapshot: PresenceSnapshot): void {
    this.snapshot = snapshot;
    this.onChange(snapshot);
  }
}
