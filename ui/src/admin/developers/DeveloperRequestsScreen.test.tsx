import { screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { signOut } from "../../launcher/testing/signedInUser";
import type { DeveloperRequestRow } from "../shared/adminTypes";
import { renderAdminScreen } from "../testing/renderAdminScreen";
import { DeveloperRequestsScreen } from "./DeveloperRequestsScreen";

const request = (id: string, extra: Partial<DeveloperRequestRow>): DeveloperRequestRow => ({
  _id: id,
  organizationName: "Ash Studio",
  country: "FI",
  status: "pending",
  requestedAt: Date.UTC(2026, 4, 2, 12),
  ...extra,
});

const rows = [
  request("r1", { requester: { nickname: "Mira", email: "mira@talvo.test", identifier: "mira" } }),
  request("r2", { status: "approved", requester: { nickname: null, email: null, identifier: "player-7" } }),
  request("r3", { status: "denied", requester: null }),
];

function renderRequests(list: DeveloperRequestRow[]) {
  return renderAdminScreen(<DeveloperRequestsScreen />, {
    path: "/dashboard/developers",
    answers: { "developers:listDevelopers": () => list },
  });
}

describe("developer requests", () => {
  afterEach(signOut);

  it("names each requester by nickname, else as unknown, with e-mail, else identifier, else a dash", async () => {
    renderRequests(rows);
    const table = await screen.findByRole("table", { name: "Developer requests" });
    const requesters = within(table)
      .getAllByRole("row")
      .slice(1)
      .map((row) => within(row).getAllByRole("cell").slice(0, 6).map((cell) => cell.textContent));
    expect(requesters).toEqual([
      ["MMiramira@talvo.test", "Ash Studio", "FI", "Pending", "May 2, 2026", ""],
      ["UUnknown userplayer-7", "Ash Studio", "FI", "Approved", "May 2, 2026", ""],
      ["UUnknown user—", "Ash Studio", "FI", "Denied", "May 2, 2026", ""],
    ]);
  });

  it("offers only the decision a request does not have yet and sends it with the request id", async () => {
    const { mutations, user } = renderRequests(rows);
    await user.click(await screen.findByRole("button", { name: "Actions for Mira" }));
    await user.click(screen.getByRole("menuitem", { name: "Approve" }));
    expect(mutations()).toEqual([{ name: "developers:approveDeveloper", args: { requestId: "r1" } }]);

    const approvedRow = screen.getAllByRole("button", { name: "Actions for Unknown user" })[0];
    await user.click(approvedRow);
    expect(screen.getByRole("menuitem", { name: "Approve" })).toHaveAttribute("aria-disabled", "true");
    await user.click(screen.getByRole("menuitem", { name: "Deny" }));
    expect(mutations().at(-1)).toEqual({ name: "developers:denyDeveloper", args: { requestId: "r2" } });
  });

  it("says when there are no requests", async () => {
    renderRequests([]);
    expect(await screen.findByText("No developer requests yet.")).toBeInTheDocument();
  });
});
