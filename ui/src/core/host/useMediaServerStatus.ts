import type { MediaServerStatus } from "./localStatus";
import { useHostStatus } from "./useHostStatus";

const MEDIA_SOURCE = {
  command: "media_server_status",
  event: "media-server-status",
  failureMessage: "Failed to fetch media server status:",
  // A media event replaces the record.
  onEvent: (_current: MediaServerStatus | null, payload: MediaServerStatus) => payload,
};

export function useMediaServerStatus(): MediaServerStatus | null {
  return useHostStatus<MediaServerStatus>(MEDIA_SOURCE);
}
