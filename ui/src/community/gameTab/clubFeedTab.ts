// The community tab's feeds, named by the `tab` query parameter.

export type ClubFeedTab = "new" | "hot" | "my" | "my-comments";

export const CLUB_FEED_TABS: readonly { tab: ClubFeedTab; label: string; param: string }[] = [
  { tab: "new", label: "New", param: "" },
  { tab: "hot", label: "Hot", param: "hot" },
  { tab: "my", label: "My Posts", param: "my" },
  { tab: "my-comments", label: "My Comments", param: "my-comments" },
];

/** Any value other than the known ones selects New. */
export function clubFeedTab(param: string | null): ClubFeedTab {
  return CLUB_FEED_TABS.find((entry) => entry.param !== "" && entry.param === param)?.tab ?? "new";
}
