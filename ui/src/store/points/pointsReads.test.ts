import { describe, expect, it, vi } from "vitest";
import { emptyPage } from "./pointsRecords";
import { readPointsSummary, readTransactionPage, type PointsSource } from "./pointsReads";

const PAGE = {
  data: [{ id: "7", createdAt: "2026-12-14T09:30:00.000Z", serviceName: "Talvo", description: "Welcome reward", amount: 1000, type: "rewarded" }],
  total: 6,
  page: 2,
  limit: 1,
  totalPages: 6,
};

function source(overrides: Partial<PointsSource>): PointsSource {
  return {
    insideHost: false,
    invoke: vi.fn(async () => {
      throw new Error("not in the host");
    }),
    getUserCp: vi.fn(async () => {
      throw new Error("not in a browser");
    }),
    listUserCpTransactions: vi.fn(async () => {
      throw new Error("not in a browser");
    }),
    apiUrl: "http://127.0.0.1:3212",
    apiKey: "points-key",
    ...overrides,
  };
}

describe("inside the host", () => {
  it("asks the native commands with the session token and the service settings, and parses their text", async () => {
    const invoke = vi.fn(async (command: string) =>
      command === "fetch_user_cp"
        ? JSON.stringify({ success: true, data: { totalCpEarned: "1500", totalCpRedeemed: 200 } })
        : JSON.stringify(PAGE),
    );
    const host = source({ insideHost: true, invoke });

    expect(await readPointsSummary(host, "session-1")).toEqual({ totalCpEarned: "1500", totalCpRedeemed: 200 });
    expect(await readTransactionPage(host, "session-1", 2, 1)).toEqual(PAGE);
    expect(invoke.mock.calls).toEqual([
      ["fetch_user_cp", { sessionToken: "session-1", apiKey: "points-key", apiUrl: "http://127.0.0.1:3212" }],
      ["fetch_user_cp_transactions", { sessionToken: "session-1", apiKey: "points-key", apiUrl: "http://127.0.0.1:3212", page: 2, limit: 1 }],
    ]);
    expect(host.getUserCp).not.toHaveBeenCalled();
  });

  it.each<[string, () => Promise<unknown>, string[]]>([
    ["an answer with success false", async () => JSON.stringify({ success: false, message: "Invalid API key" }), []],
    ["a null body", async () => "null", []],
    ["an unreadable answer", async () => "<html>bad gateway</html>", ["[getUserCp] error:", "[listUserCpTransaction] error:"]],
    ["a command error", async () => Promise.reject("HTTP 401 expired"), ["[getUserCp] error:", "[listUserCpTransaction] error:"]],
  ])("%s gives no summary and the empty page", async (_name, answer, logged) => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const host = source({ insideHost: true, invoke: vi.fn(answer) });
    expect(await readPointsSummary(host, "session-1")).toBeNull();
    expect(await readTransactionPage(host, "session-1", 3, 5)).toEqual(emptyPage(3, 5));
    expect(errors.mock.calls.map((call) => call[0])).toEqual(logged);
  });
});

describe("in a browser", () => {
  it("calls the backend's actions", async () => {
    const browser = source({
      getUserCp: vi.fn(async () => ({ success: true, data: { totalCpEarned: 10, totalCpRedeemed: 0 } })),
      listUserCpTransactions: vi.fn(async () => PAGE),
    });
    expect(await readPointsSummary(browser, "session-1")).toEqual({ totalCpEarned: 10, totalCpRedeemed: 0 });
    expect(await readTransactionPage(browser, "session-1", 2, 1)).toEqual(PAGE);
    expect(browser.listUserCpTransactions).toHaveBeenCalledWith({ sessionToken: "session-1", page: 2, limit: 1 });
    expect(browser.invoke).not.toHaveBeenCalled();
  });

  it("failures and null answers read as nothing", async () => {
    const browser = source({ listUserCpTransactions: vi.fn(async () => null) });
    expect(await readPointsSummary(browser, "session-1")).toBeNull();
    expect(await readTransactionPage(browser, "session-1", 1, 20)).toEqual(emptyPage(1, 20));
  });
});

it("without a session nothing is asked", async () => {
  const host = source({ insideHost: true });
  expect(await readPointsSummary(host, null)).toBeNull();
  expect(await readTransactionPage(host, null, 1, 20)).toEqual(emptyPage(1, 20));
  expect(host.invoke).not.toHaveBeenCalled();
});
