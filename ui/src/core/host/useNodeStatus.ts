import { mergeNodeStatus, type PyrelNodeStatus } from "./localStatus";
import { useHostStatus } from "./useHostStatus";

const NODE_SOURCE = {
  command: "pyrel_node_status",
  event: "pyrel-node-status",
  failureMessage: "Failed to fetch pyrel node status:",
  onEvent: mergeNodeStatus,
};

export function useNodeStatus(): PyrelNodeStatus | null {
  return useHostStatus<PyrelNodeStatus>(NODE_SOURCE);
}
