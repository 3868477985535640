import { useCallback, useLayoutEffect, useRef } from "react";
import type { ChatMessage } from "./chatTypes";

const NEAR_BOTTOM_PX = 100;

/**
 * Keeps a thread where the reader expects it: at the bottom on the first page, in place when earlier
 * messages arrive above, following new messages only when the reader was near the bottom before.
 */
export function useThreadScroll(newestFirst: ChatMessage[]) {
  const containerRef = useRef<HTMLDivElement>(null);
  const seen = useRef<{ newestId: string | null; count: number; scrollHeight: number; nearBottom: boolean }>({
    newestId: null,
    count: 0,
    scrollHeight: 0,
    nearBottom: true,
  });

  const noteScroll = useCallback(() => {
    const box = containerRef.current;
    if (box) seen.current.nearBottom = box.scrollHeight - box.scrollTop - box.clientHeight <= NEAR_BOTTOM_PX;
  }, []);

  useLayoutEffect(() => {
    const box = containerRef.current;
    if (!box) return;
    const before = seen.current;
    const newestId = newestFirst[0]?._id ?? null;
    const firstPage = before.count === 0;
    const newAtBottom = newestId !== before.newestId;
    if (firstPage || (newAtBottom && before.nearBottom)) {
      box.scrollTop = box.scrollHeight;
    } else if (!newAtBottom && newestFirst.length > before.count) {
      box.scrollTop += box.scrollHeight - before.scrollHeight;
    }
    seen.current = { newestId, count: newestFirst.length, scrollHeight: box.scrollHeight, nearBottom: before.nearBottom };
    noteScroll();
  }, [newestFirst, noteScroll]);

  /** After the user's own send the view goes to the bottom, and follows the message if it is still to come. */
  const scrollToBottom = useCallback(() => {
    const box = containerRef.current;
    if (box) box.scrollTop = box.scrollHeight;
    seen.current.nearBottom = true;
  }, []);

  return { containerRef, noteScroll, scrollToBottom };
}
