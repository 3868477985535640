import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConvexError } from "convex/values";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PLAYER, signIn, signOut } from "../../launcher/testing/signedInUser";
import { chatBackend, WithCommunication } from "../testing/chatBackendDouble";
import { ChatThread, type ThreadChannel, type ThreadMessages } from "./ChatThread";
import type { ChatMessage } from "./chatTypes";

vi.mock("convex/react", async (importOriginal) =>
  (await import("../testing/chatBackendDouble")).convexReactDouble(await importOriginal<object>()),
);

const ME = PLAYER.convexId;
const at = (minutesAgo: number) => Date.now() - minutesAgo * 60_000;
const message = (id: string, senderId: string, minutesAgo: number, extra: Partial<ChatMessage> = {}): ChatMessage => ({
  _id: id,
  _creationTime: at(minutesAgo),
  senderId,
  body: `text ${id}`,
  attachments: [],
  reactions: [],
  ...extra,
});

/** A real HTTP server standing in for the content store, answering every PUT with `status`. */
async function startContentStore(status = 200) {
  const received: { url?: string; type?: string; body: string }[] = [];
  const server = createServer((request, response) => {
    response.setHeader("access-control-allow-origin", "*");
    response.setHeader("access-control-allow-methods", "PUT");
    response.setHeader("access-control-allow-headers", "content-type");
    if (request.method === "OPTIONS") return response.end();
    let body = "";
    request.on("data", (chunk: Buffer) => (body += chunk.toString()));
    request.on("end", () => {
      received.push({ url: request.url, type: request.headers["content-type"], body });
      response.statusCode = status;
      response.end();
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${(server.address() as AddressInfo).port}`,
    received,
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

function channelRecording(calls: [string, unknown][], overrides: Partial<ThreadChannel> = {}): ThreadChannel {
  const record = (name: string) => (...args: unknown[]) => {
    calls.push([name, args]);
    return Promise.resolve(null);
  };
  return {
    send: record("send"),
    markAsRead: record("markAsRead"),
    addReaction: record("addReaction"),
    removeReaction: record("removeReaction"),
    deleteMessage: record("deleteMessage"),
    canDelete: (m) => m.senderId === ME,
    authorNickname: () => "Luna",
    tick: () => "✓",
    showsSenders: false,
    ...overrides,
  };
}

function showThread(results: ChatMessage[], channel: ThreadChannel, loadMore = vi.fn()) {
  const messages: ThreadMessages = { results, status: "CanLoadMore", loadMore };
  const view = (next: ChatMessage[]) => (
    <WithCommunication>
      <ChatThread
        messages={{ ...messages, results: next }}
        channel={channel}
        currentUserId={ME}
        signedIn
        placeholder="Message Luna…"
        empty={<p>Send a message to start chatting</p>}
      />
    </WithCommunication>
  );
  const rendered = render(view(results));
  return { ...rendered, showResults: (next: ChatMessage[]) => rendered.rerender(view(next)), loadMore };
}

describe("chat thread", () => {
  let calls: [string, unknown][];
  beforeEach(() => {
    calls = [];
    chatBackend.reset();
    signIn();
  });
  afterEach(() => {
    signOut();
    vi.restoreAllMocks();
  });

  it("shows the newest-first page oldest at the top, pages by 25 and marks read whenever the count changes", async () => {
    const newestFirst = [message("c", "friend", 1), message("b", ME, 2), message("a", "friend", 3)];
    const { showResults, loadMore } = showThread(newestFirst, channelRecording(calls));
    expect(screen.getAllByTestId("chat-message").map((item) => within(item).getByText(/^text /).textContent)).toEqual([
      "text a",
      "text b",
      "text c",
    ]);
    await userEvent.click(screen.getByRole("button", { name: "Load earlier messages" }));
    expect(loadMore).toHaveBeenCalledWith(25);
    showResults([message("d", "friend", 0), ...newestFirst]);
    showResults([message("d", "friend", 0), ...newestFirst]);
    expect(calls.filter(([name]) => name === "markAsRead")).toHaveLength(2);
  });

  it("a reply to the user's own message names \"you\" and is sent with the trimmed text, then cleared", async () => {
    showThread([message("mine", ME, 1, { body: "my own words" })], channelRecording(calls));
    await userEvent.click(screen.getByRole("button", { name: "Reply" }));
    expect(screen.getByTestId("reply-preview")).toHaveTextContent("Replying to you");
    await userEvent.type(screen.getByRole("textbox", { name: "Message" }), "  agreed  {Enter}");
    expect(calls.find(([name]) => name === "send")?.[1]).toEqual([
      { body: "agreed", replyTo: { messageId: "mine", senderNickname: "you", bodyPreview: "my own words" } },
    ]);
    expect(screen.getByRole("textbox", { name: "Message" })).toHaveValue("");
    expect(screen.queryByTestId("reply-preview")).toBeNull();
  });

  it("a reply to an attachment-only message of the friend quotes the attachment", async () => {
    const photo = { kind: "image" as const, storageKey: "k", publicUrl: "/p.png", mimeType: "image/png" };
    showThread([message("pic", "friend", 1, { body: "", attachments: [photo] })], channelRecording(calls));
    await userEvent.click(screen.getByRole("button", { name: "Reply" }));
    expect(screen.getByTestId("reply-preview")).toHaveTextContent("Replying to Luna📎 Attachment");
  });

  it("clicking a reaction group takes the user's own reaction away; a quick reaction adds one", async () => {
    const reactions = [
      { emoji: "👍", profileId: "a" },
      { emoji: "👍", profileId: ME },
      { emoji: "👍", profileId: "b" },
    ];
    showThread([message("m", "friend", 1, { reactions })], channelRecording(calls));
    const group = screen.getByTestId("reaction-group");
    expect(group).toHaveTextContent("👍3");
    expect(group).toHaveAttribute("aria-pressed", "true");
    await userEvent.click(group);
    await userEvent.click(screen.getByRole("button", { name: "React" }));
    await userEvent.click(screen.getByRole("menuitem", { name: "🔥" }));
    expect(calls.filter(([name]) => name.endsWith("Reaction"))).toEqual([
      ["removeReaction", ["m", "👍"]],
      ["addReaction", ["m", "🔥"]],
    ]);
  });

  it("a refused send shows the backend's reason and keeps the input; a refused delete shows the fallback", async () => {
    const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const channel = channelRecording(calls, {
      send: () => Promise.reject(new ConvexError("You can only message your friends.")),
      deleteMessage: () => Promise.reject(new Error("[Request ID: 1] Server Error")),
    });
    showThread([message("mine", ME, 1)], channel);
    await userEvent.type(screen.getByRole("textbox", { name: "Message" }), "hello{Enter}");
    expect(alert).toHaveBeenCalledWith("You can only message your friends.");
    expect(screen.getByRole("textbox", { name: "Message" })).toHaveValue("hello");
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    await act(async () => undefined);
    expect(alert).toHaveBeenLastCalledWith("Cannot delete this message");
  });

  it("a deleted message shows only \"Message deleted\", with no actions or reactions", () => {
    showThread(
      [message("gone", ME, 1, { deletedAt: at(0), reactions: [{ emoji: "👍", profileId: "a" }] })],
      channelRecording(calls),
    );
    expect(screen.getByText("Message deleted")).toBeInTheDocument();
    expect(screen.queryByText("text gone")).toBeNull();
    expect(screen.queryByRole("button", { name: "Reply" })).toBeNull();
    expect(screen.queryByTestId("reaction-group")).toBeNull();
  });

  it("uploads an attachment to its slot before sending, with its kind and type", async () => {
    const store = await startContentStore();
    try {
      chatBackend.outcome = (name) =>
        Promise.resolve(
          name === "storage:getDmAttachmentUploadUrl"
            ? { uploadUrl: `${store.base}/put`, storageKey: "chat/1.gif", publicUrl: `${store.base}/chat/1.gif` }
            : null,
        );
      vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:preview");
      vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
      const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
      const { container } = showThread([], channelRecording(calls));
      const file = new File(["GIF89a"], "dance.gif", { type: "image/gif" });
      await userEvent.upload(container.querySelector<HTMLInputElement>('input[type="file"]')!, file);
      await userEvent.click(screen.getByRole("button", { name: "Send" }));
      await waitFor(() => expect(calls.some(([name]) => name === "send")).toBe(true));
      expect(alert).not.toHaveBeenCalled();
      expect(chatBackend.calls).toContainEqual(["storage:getDmAttachmentUploadUrl", { fileName: "dance.gif", contentType: "image/gif" }]);
      expect(store.received).toEqual([{ url: "/put", type: "image/gif", body: "GIF89a" }]);
      expect(calls.find(([name]) => name === "send")?.[1]).toEqual([
        {
          body: "",
          attachments: [{ kind: "gif", storageKey: "chat/1.gif", publicUrl: `${store.base}/chat/1.gif`, mimeType: "image/gif" }],
        },
      ]);
    } finally {
      store.close();
    }
  });

  it("a refused upload stops the send and keeps the text", async () => {
    const store = await startContentStore(403);
    try {
      chatBackend.outcome = () => Promise.resolve({ uploadUrl: `${store.base}/put`, storageKey: "k", publicUrl: "p" });
      vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:preview");
      vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
      const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
      const { container } = showThread([], channelRecording(calls));
      await userEvent.upload(container.querySelector<HTMLInputElement>('input[type="file"]')!, new File(["x"], "a.png", { type: "image/png" }));
      await userEvent.type(screen.getByRole("textbox", { name: "Message" }), "look{Enter}");
      await waitFor(() => expect(alert).toHaveBeenCalled());
      expect(calls.some(([name]) => name === "send")).toBe(false);
      expect(screen.getByRole("textbox", { name: "Message" })).toHaveValue("look");
      expect(screen.getByRole("button", { name: "Remove attachment" })).toBeInTheDocument();
    } finally {
      store.close();
    }
  });
});
