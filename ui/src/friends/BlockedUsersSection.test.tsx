import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../launcher/testing/signedInUser";
import { BLOCKED_PAGE_SIZE, BlockedUsersSection } from "./BlockedUsersSection";
import type { BlockedUser } from "./friendTypes";
import { backend } from "./testing/fakeBackend";

vi.mock("convex/react", async (importOriginal) => {
  const { fakeConvexReact } = await import("./testing/fakeBackend");
  return fakeConvexReact(await importOriginal());
});

/** Stands in for the browser's observer so that a test can bring the list's end into view. */
class ViewportWatch {
  static watching: ViewportWatch[] = [];
  constructor(
    readonly notify: (entries: { isIntersecting: boolean }[]) => void,
    readonly options: { rootMargin?: string },
  ) {}
  observe() {
    ViewportWatch.watching.push(this);
  }
  disconnect() {
    ViewportWatch.watching = ViewportWatch.watching.filter((watch) => watch !== this);
  }
}

const blocked = (count: number): BlockedUser[] =>
  Array.from({ length: count }, (_, index) => ({ _id: `profile-${index}`, nickname: `user${index}`, identifier: `user${index}`, avatarUrl: null }));

beforeEach(() => {
  backend.reset();
  ViewportWatch.watching = [];
  vi.stubGlobal("IntersectionObserver", ViewportWatch);
  signIn();
});
afterEach(() => {
  vi.unstubAllGlobals();
  signOut();
});

describe("the blocked-user list", () => {
  it.each([
    ["LoadingFirstPage", [], ["Loading…"]],
    ["Exhausted", [], ["No blocked users", "Users you block will appear here"]],
  ] as const)("shows, while %s with no rows, %j", (status, results, texts) => {
    backend.paged = { ...backend.paged, status, results: [...results] };
    render(<BlockedUsersSection />);
    for (const text of texts) expect(screen.getByText(text)).toBeTruthy();
  });

  it("asks for 20 first and 20 more when the end of the list comes within 120 px", () => {
    backend.paged = { ...backend.paged, status: "CanLoadMore", results: blocked(BLOCKED_PAGE_SIZE) };
    render(<BlockedUsersSection />);
    expect(backend.paged.initialNumItems).toBe(20);
    expect(screen.getAllByText("Blocked")).toHaveLength(20);
    expect(backend.paged.loadMoreCalls).toEqual([]);
    const [watch] = ViewportWatch.watching;
    expect(watch?.options.rootMargin).toBe("120px");
    act(() => watch!.notify([{ isIntersecting: true }]));
    expect(backend.paged.loadMoreCalls).toEqual([20]);
  });

  it("says it is loading more while the next page comes, and asks no further at the end", () => {
    backend.paged = { ...backend.paged, status: "LoadingMore", results: blocked(20) };
    const { rerender } = render(<BlockedUsersSection />);
    expect(screen.getByText("Loading more…")).toBeTruthy();
    backend.paged = { ...backend.paged, status: "Exhausted", results: blocked(25) };
    rerender(<BlockedUsersSection />);
    expect(screen.queryByText("Loading more…")).toBeNull();
    expect(ViewportWatch.watching).toEqual([]);
  });

  it("unblocks from a user's detail and returns to the list once done", async () => {
    backend.paged = { ...backend.paged, status: "Exhausted", results: blocked(2) };
    render(<BlockedUsersSection />);
    fireEvent.click(screen.getByRole("button", { name: /user1/ }));
    expect(screen.getByRole("button", { name: "Blocked users" })).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Unblock" })));
    expect(backend.calls).toEqual([["friends:unblockUser", { targetProfileId: "profile-1" }]]);
    expect(screen.getAllByRole("button", { name: /user\d/ })).toHaveLength(2);
  });

  it("keeps the detail when unblocking fails", async () => {
    backend.outcome = () => Promise.reject(new Error("offline"));
    backend.paged = { ...backend.paged, status: "Exhausted", results: blocked(1) };
    render(<BlockedUsersSection />);
    fireEvent.click(screen.getByRole("button", { name: /user0/ }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Unblock" })));
    expect(screen.getByRole("button", { name: "Unblock" })).toBeTruthy();
  });
});
