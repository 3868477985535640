import { renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { ChatMessage } from "./chatTypes";
import { useThreadScroll } from "./useThreadScroll";

const message = (id: string): ChatMessage => ({ _id: id, _creationTime: 0, senderId: "a", body: id, attachments: [], reactions: [] });
const MESSAGE_HEIGHT = 50;

/** A scroll box whose content is as tall as its messages. */
function scrollBox() {
  return { scrollTop: 0, clientHeight: 300, scrollHeight: 0 };
}

function thread() {
  const box = scrollBox();
  const hook = renderHook(({ messages }) => useThreadScroll(messages), { initialProps: { messages: [] as ChatMessage[] } });
  (hook.result.current.containerRef as { current: unknown }).current = box;
  const show = (ids: string[]) => {
    box.scrollHeight = ids.length * MESSAGE_HEIGHT;
    hook.rerender({ messages: ids.map(message) });
  };
  const scrollTo = (top: number) => {
    box.scrollTop = top;
    hook.result.current.noteScroll();
  };
  return { box, show, scrollTo };
}

const ids = (from: number, to: number) => Array.from({ length: to - from }, (_, index) => `m${to - 1 - index}`);

describe("thread scrolling", () => {
  it("starts at the bottom and keeps the visible messages in place when earlier ones arrive above", () => {
    const { box, show, scrollTo } = thread();
    show(ids(25, 50));
    expect(box.scrollTop).toBe(box.scrollHeight);
    scrollTo(40);
    show(ids(0, 50));
    expect(box.scrollTop).toBe(40 + 25 * MESSAGE_HEIGHT);
  });

  it.each([
    { case: "within 100 px of the bottom", fromBottom: 100, follows: true },
    { case: "further up", fromBottom: 101, follows: false },
  ])("follows a new message only when the reader was $case", ({ fromBottom, follows }) => {
    const { box, show, scrollTo } = thread();
    show(ids(0, 25));
    const top = box.scrollHeight - box.clientHeight - fromBottom;
    scrollTo(top);
    show(ids(0, 26));
    expect(box.scrollTop).toBe(follows ? box.scrollHeight : top);
  });
});
