// Status records of the local pyrel node and media server, as the host reports them.

export interface PyrelNodeStatus {
  supported: boolean;
  loaded: boolean;
  started: boolean;
  state: number;
  status: "INSYNC" | "STABLE" | "NOT READY" | (string & {});
  nodeId: string;
  hostId: string;
  hostIdActive: boolean;
  rpcPort: number;
  lastError: string | null;
}

export interface MediaServerStatus {
  supported: boolean;
  loaded: boolean;
  started: boolean;
  nodeId: string;
  bootAddr: string | null;
  rpcPort: number;
  rootDir: string | null;
  lastError: string | null;
}

const NODE_EVENT_DEFAULTS = { supported: true, loaded: true, started: true, rpcPort: 0, lastError: null };

/** A node event is merged into the record held; with none yet, over the defaults. */
export function mergeNodeStatus(current: PyrelNodeStatus | null, event: Partial<PyrelNodeStatus>): PyrelNodeStatus {
  return { ...(current ?? NODE_EVENT_DEFAULTS), ...event } as PyrelNodeStatus;
}
