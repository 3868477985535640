import { screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { signOut } from "../../launcher/testing/signedInUser";
import { pagedAnswer } from "../../store/testing/fakeStoreBackend";
import type { AdminStats, ReviewQueueEntry } from "../shared/adminTypes";
import { renderAdminScreen } from "../testing/renderAdminScreen";
import { AdminOverviewScreen } from "./AdminOverviewScreen";

const STATS: AdminStats = {
  games: { total: 12, approved: 7, pending_review: 25, draft: 3, rejected: 1 },
  revenue: { total: 123456789, sales: 42 },
  users: { total: 318, developers: 9 },
};

const queue: ReviewQueueEntry[] = Array.from({ length: 25 }, (_, index) => ({
  _id: `g${index}`,
  title: `Pending ${index}`,
  developer: "Studio",
  price: index === 0 ? 0 : 999,
  submittedAt: index === 0 ? Date.UTC(2026, 6, 14, 12) : null,
}));

function renderOverview() {
  return renderAdminScreen(<AdminOverviewScreen />, {
    path: "/dashboard",
    answers: { "adminAnalytics:getAdminStats": () => STATS, "games:listPendingReview": pagedAnswer(() => queue) },
  });
}

describe("the dashboard overview", () => {
  afterEach(signOut);

  it("shows grouped revenue with two decimals and the counts", async () => {
    renderOverview();
    expect(await screen.findByText("$1,234,567.89")).toBeInTheDocument();
    expect(screen.getByText("42 sales")).toBeInTheDocument();
    expect(screen.getByText("12 total")).toBeInTheDocument();
    expect(screen.getByText("In review").nextSibling).toHaveTextContent("25");
  });

  it("lists 20 queued games with a + while more can load, then loads 20 more", async () => {
    const { user } = renderOverview();
    expect(await screen.findByRole("heading", { name: /^Review queue\s*20\+$/ })).toBeInTheDocument();
    expect(screen.getByText("Studio · Free · submitted Jul 14, 2026")).toBeInTheDocument();
    expect(screen.getAllByRole("link", { name: "Review →" })[0]).toHaveAttribute("href", "/dashboard/review/g0");
    await user.click(screen.getByRole("button", { name: "Load more" }));
    expect(await screen.findByRole("heading", { name: /^Review queue\s*25$/ })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Load more" })).toBeNull();
  });
});
