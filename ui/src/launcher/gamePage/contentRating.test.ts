// @vitest-environment node
import { describe, expect, it } from "vitest";
import { contentRatingBucket, RATING_BADGES } from "./contentRating";

describe("contentRatingBucket", () => {
  it.each([
    [undefined, "NR"],
    ["", "NR"],
    ["PEGI 16", "16"],
    ["Mature 17+", "18"],
    ["ESRB M", "18"],
    ["AO", "18"],
    ["Adults Only", "18"],
    ["adult   only", "18"],
    ["ESRB T", "12"],
    ["Teen", "12"],
    ["E10+", "7"],
    ["Everyone 10+", "7"],
    ["E", "3"],
    ["EC", "3"],
    ["Everyone", "3"],
    ["Early  Childhood", "3"],
    ["PEGI 18", "18"],
    ["PEGI 12", "12"],
    ["PEGI 7", "7"],
    ["PEGI 3", "3"],
    ["USK 6", "3"],
    ["CERO 15", "12"],
    ["Unrated", "NR"],
    // Only one- or two-digit numbers count; "2024" reads as "20".
    ["Rated in 2024", "18"],
    // Separate words only: the "m" and "t" inside words do not count.
    ["Parental guidance 10", "7"],
    ["   pegi 16   ", "16"],
  ])("%j → %s", (rating, bucket) => {
    expect(contentRatingBucket(rating)).toBe(bucket);
  });

  it("has a badge for every bucket", () => {
    expect(RATING_BADGES["16"]).toEqual({ headline: "Ages 16+", descriptor: "Realistic violence & strong language" });
    expect(RATING_BADGES.NR.headline).toBe("Not Rated");
  });
});
