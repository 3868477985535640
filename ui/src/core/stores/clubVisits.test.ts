import { describe, expect, it } from "vitest";
import { CLUB_VISITS_KEY, readClubVisits, recordClubVisit } from "./clubVisits";

describe("recent club visits", () => {
  it("keeps only the ten most recent clubs, newest first", () => {
    for (let club = 1; club <= 11; club += 1) recordClubVisit(`club-${club}`, localStorage, club * 1000);
    const visits = readClubVisits();
    expect(visits).toHaveLength(10);
    expect(visits[0]).toEqual({ clubId: "club-11", visitedAt: 11000 });
    expect(visits.map((visit) => visit.clubId)).not.toContain("club-1");
  });

  it("moves a revisited club to the front without a duplicate", () => {
    recordClubVisit("a", localStorage, 1);
    recordClubVisit("b", localStorage, 2);
    recordClubVisit("a", localStorage, 3);
    expect(readClubVisits()).toEqual([
      { clubId: "a", visitedAt: 3 },
      { clubId: "b", visitedAt: 2 },
    ]);
  });

  it.each([
    { stored: "not json", visits: [] },
    { stored: '{"clubId":"a"}', visits: [] },
    {
      stored: JSON.stringify([{ clubId: "a", visitedAt: 5 }, { clubId: 7, visitedAt: 1 }, { clubId: "b" }, null]),
      visits: [{ clubId: "a", visitedAt: 5 }],
    },
  ])("reads $stored as $visits", ({ stored, visits }) => {
    localStorage.setItem(CLUB_VISITS_KEY, stored);
    expect(readClubVisits()).toEqual(visits);
  });

  it("ignores a failing write", () => {
    const full = {
      getItem: () => null,
      setItem: () => {
        throw new DOMException("full", "QuotaExceededError");
      },
    } as unknown as Storage;
    expect(() => recordClubVisit("a", full)).not.toThrow();
  });
});
