// What the footer's status pills show for the local node and media server.
import type { MediaServerStatus, PyrelNodeStatus } from "../host/localStatus";

export type Tone = "success" | "warning" | "error" | "muted";

export interface StatusRow {
  label: string;
  value: string;
  tag?: string;
}

export interface StatusPill {
  label: string;
  value: string;
  tone: Tone;
  pulsing: boolean;
  rows: StatusRow[];
}

const NODE_TONES: Record<string, Tone> = { INSYNC: "warning", STABLE: "success", "NOT READY": "error" };
const orDash = (value: string | null | undefined) => value || "—";

export function chainPill(node: PyrelNodeStatus): StatusPill {
  const tone = NODE_TONES[node.status] ?? "muted";
  const rows: StatusRow[] = [
    { label: "State", value: String(node.state ?? "—") },
    { label: "RPC Port", value: `:${node.rpcPort}` },
    { label: "Node ID", value: orDash(node.nodeId) },
    { label: "Host ID", value: orDash(node.hostId), ...(node.hostIdActive ? { tag: "ACTIVE" } : {}) },
  ];
  if (node.lastError) rows.push({ label: "Error", value: node.lastError });
  return { label: "Chain", value: node.status, tone, pulsing: tone === "success", rows };
}

export function mediaPill(media: MediaServerStatus | null): StatusPill {
  const state = media?.lastError ? "error" : media?.started ? "running" : "waiting";
  const rows: StatusRow[] = [
    { label: "Boot Addr", value: orDash(media?.bootAddr) },
    { label: "RPC Port", value: media?.rpcPort ? `:${media.rpcPort}` : "—" },
    { label: "Root Dir", value: orDash(media?.rootDir) },
  ];
  if (media?.lastError) rows.push({ label: "Error", value: media.lastError });
  if (state === "error") return { label: "Media", value: "ERROR", tone: "error", pulsing: false, rows };
  if (state === "running") return { label: "Media", value: "ON", tone: "success", pulsing: true, rows };
  return { label: "Media", value: "WAITING", tone: "muted", pulsing: false, rows };
}
