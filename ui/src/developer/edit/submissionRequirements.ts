// What a game's submission needs, item by item, from the backend's completeness.
import type { DeveloperGame } from "../model/types";

export type RequirementState = "done" | "missing" | "notApplicable";

export function submissionRequirements(game: DeveloperGame): { label: string; state: RequirementState }[] {
  const completeness = game.completeness;
  const buildsRequired = completeness?.buildsRequired ?? true;
  const delivery = (done: boolean | undefined): RequirementState =>
    !buildsRequired ? "notApplicable" : done ? "done" : "missing";
  const items: { label: string; state: RequirementState }[] = [
    { label: "Thumbnail", state: completeness?.hasThumbnail ? "done" : "missing" },
  ];
  const { platforms } = game;
  if (platforms.windows) items.push({ label: "Windows build", state: delivery(completeness?.hasWindowsBuild) });
  if (platforms.macos) items.push({ label: "macOS build", state: delivery(completeness?.hasMacosBuild) });
  if (platforms.android) items.push({ label: "Android", state: delivery(completeness?.hasAndroidDelivery) });
  if (platforms.ios) items.push({ label: "iOS link", state: delivery(completeness?.hasIosDelivery) });
  if (!platforms.windows && !platforms.macos && !platforms.android && !platforms.ios) {
    items.push({ label: "Platform", state: "missing" });
  }
  return items;
}
