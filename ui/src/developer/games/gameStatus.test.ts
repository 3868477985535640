import { describe, expect, it } from "vitest";
import type { Completeness, GameStatus } from "../model/types";
import { canSubmit, gameInfoSection, readiness } from "./gameStatus";

const complete: Completeness = {
  coreComplete: true,
  hasThumbnail: true,
  hasWindowsBuild: true,
  hasMacosBuild: true,
  hasAndroidDelivery: true,
  hasIosDelivery: true,
  buildsRequired: true,
};

describe("status → what the portal offers", () => {
  it.each<[GameStatus, boolean, ReturnType<typeof gameInfoSection>]>([
    ["draft", true, "listing"],
    ["rejected", true, "listing"],
    ["pending_review", false, "inReview"],
    ["approved", false, "liveSettings"],
  ])("%s: submit %s, last section %s", (status, submittable, section) => {
    expect(canSubmit(status, complete)).toBe(submittable);
    expect(gameInfoSection(status)).toBe(section);
  });

  it("does not submit an incomplete draft", () => {
    expect(canSubmit("draft", { ...complete, coreComplete: false })).toBe(false);
    expect(canSubmit("draft", undefined)).toBe(false);
  });
});

describe("readiness", () => {
  const incomplete = { ...complete, coreComplete: false };
  it.each([
    [{ status: "approved" as const }, "Published"],
    [{ status: "pending_review" as const }, "Awaiting review"],
    [{ status: "rejected" as const, rejectionReason: "Blurry screenshots", completeness: complete }, "Blurry screenshots"],
    [{ status: "rejected" as const, completeness: complete }, "Ready to submit"],
    [{ status: "draft" as const, completeness: complete }, "Ready to submit"],
    [
      {
        status: "draft" as const,
        completeness: { ...incomplete, hasThumbnail: false, hasWindowsBuild: false, hasMacosBuild: false },
      },
      "Missing: thumbnail, Windows build +1",
    ],
    [{ status: "draft" as const, completeness: { ...incomplete, hasIosDelivery: false } }, "Missing: iOS link"],
  ])("%j → %s", (game, text) => expect(readiness(game)).toBe(text));
});
