import { useMutation } from "convex/react";
import { useEffect, useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { PresenceController, type PresenceMode, type PresenceSnapshot, type PresenceStatus } from "./presenceController";

export interface Presence extends PresenceSnapshot {
  setMode: (mode: PresenceMode) => void;
  pick: (status: PresenceStatus) => void;
}

/** The presence controller of the open panel; it runs while `active` (panel open, user signed in). */
export function usePresenceController(active: boolean): Presence {
  const heartbeat = useMutation(api.presence.heartbeat);
  const setStatus = useMutation(api.presence.setStatus);
  const [snapshot, setSnapshot] = useState<PresenceSnapshot>({ status: "online", mode: "system" });
  const controllerRef = useRef<PresenceController | null>(null);

  useEffect(() => {
    if (!active) return;
    const controller = new PresenceController(
      { heartbeat: () => heartbeat({}), setStatus: (status) => setStatus({ status }) },
      window,
      setSnapshot,
    );
    controllerRef.current = controller;
    setSnapshot(controller.current);
    controller.start();
    return () => {
      controller.stop();
      controllerRef.current = null;
    };
  }, [active, heartbeat, setStatus]);

  return {
    ...snapshot,
    setMode: (mode) => controllerRef.current?.setMode(mode),
    pick: (status) => controllerRef.current?.pick(status),
  };
}
