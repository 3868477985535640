import { render, screen } from "@testing-library/react";
import { getFunctionName } from "convex/server";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../core/host/testing/fakeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { PointsPage } from "./PointsPage";

const { backend } = vi.hoisted(() => ({ backend: { answers: {} as Record<string, (args: unknown) => unknown>, calls: [] as unknown[] } }));

vi.mock("convex/react", async (importOriginal) => {
  const actual = await importOriginal<typeof import("convex/react")>();
  const client = {
    action: async (reference: unknown, args: unknown) => {
      backend.calls.push([getFunctionName(reference as never), args]);
      return backend.answers[getFunctionName(reference as never)]?.(args);
    },
  };
  return { ...actual, useConvex: () => client };
});

const HISTORY = {
  data: [
    { id: "2", createdAt: "2026-12-14T09:30:00.000Z", serviceName: "Talvo Store", description: "Profile frame", amount: 300, type: "used" },
    { id: "1", createdAt: "2026-11-15T09:30:00.000Z", serviceName: "Talvo", description: "Welcome reward", amount: 1500, type: "charged" },
  ],
  total: 2,
  page: 1,
  limit: 20,
  totalPages: 1,
};

function openPage(path = "/account/points") {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <PointsPage />
    </MemoryRouter>,
  );
}

beforeEach(() => {
  signIn();
  backend.calls = [];
  backend.answers = {
    "cp:getUserCp": () => ({ success: true, data: { totalCpEarned: "1500", totalCpRedeemed: 200 } }),
    "cp:listUserCpTransactions": () => HISTORY,
  };
});

describe("in a browser", () => {
  it("shows the balance and the history with signed amounts", async () => {
    openPage("/account/points?page=abc&limit=5");
    expect(screen.getByText("Loading ...")).toBeInTheDocument();
    expect(await screen.findByText("Total 2 transactions found.")).toBeInTheDocument();
    expect(screen.getByTestId("points-available")).toHaveTextContent(`${(1300).toLocaleString()}P`);
    expect(screen.getByText("- 300P")).toBeInTheDocument();
    expect(screen.getByText("+ 1500P")).toBeInTheDocument();
    expect(backend.calls).toContainEqual(["cp:listUserCpTransactions", { sessionToken: "session-token", page: 1, limit: 5 }]);
  });

  it("an unsuccessful summary hides the balance card; a failed history reads as none", async () => {
    backend.answers["cp:getUserCp"] = () => ({ success: false, message: "Invalid or expired session" });
    backend.answers["cp:listUserCpTransactions"] = () => {
      throw new Error("The points service answered 502.");
    };
    openPage();
    expect(await screen.findByText("No Transactions found")).toBeInTheDocument();
    expect(screen.getByText("Total 0 transactions found.")).toBeInTheDocument();
    expect(screen.queryByText("Available Talvo Point")).not.toBeInTheDocument();
  });
});

it("inside the host the native commands answer, and the backend is not asked", async () => {
  installFakeHost({
    fetch_user_cp: () => JSON.stringify({ success: true, data: { totalCpEarned: 50, totalCpRedeemed: 0 } }),
    fetch_user_cp_transactions: () => JSON.stringify(HISTORY),
  });
  openPage();
  expect(await screen.findByText("Total 2 transactions found.")).toBeInTheDocument();
  expect(await screen.findByText("Available Talvo Point")).toBeInTheDocument();
  expect(backend.calls).toEqual([]);
});

it("signing out empties the page", async () => {
  openPage();
  await screen.findByText("Total 2 transactions found.");
  signOut();
  expect(sessionStore.getState().sessionToken).toBeNull();
  expect(await screen.findByText("Total 0 transactions found.")).toBeInTheDocument();
  expect(screen.queryByText("Available Talvo Point")).not.toBeInTheDocument();
});
