// How a page of messages (newest first, as the backend answers) is laid out: oldest at the top, a
// separator before each new local day, and the sender's name on the first message of each run.
import { startsNewDay } from "./chatTime";
import type { ChatMessage } from "./chatTypes";

export interface TimelineEntry {
  message: ChatMessage;
  /** The day starts with this message: a separator goes above it. */
  newDay: boolean;
  /** The first of a run of messages from one sender within a day. */
  runStart: boolean;
}

export function threadTimeline(newestFirst: ChatMessage[]): TimelineEntry[] {
  const oldestFirst = [...newestFirst].reverse();
  return oldestFirst.map((message, index) => {
    const previous = oldestFirst[index - 1];
    const newDay = startsNewDay(message._creationTime, previous?._creationTime);
    return { message, newDay, runStart: newDay || previous?.senderId !== message.senderId };
  });
}
