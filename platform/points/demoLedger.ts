// Points histories for the demo accounts, written the first time each account is seen, so the
// points page of a fresh platform has something to show: the demo player gets three months of
// rewards, earnings, top-ups, spending and a reversal; the developer and admin a short one.
import type { PointsLedger, TransactionType } from "./ledger.ts";

const DAY = 24 * 60 * 60 * 1000;

type Entry = { daysAgo: number; type: TransactionType; amount: number; serviceName: string; description: string };

const PLAYER_HISTORY: Entry[] = [
  { daysAgo: 90, type: "rewarded", amount: 1000, serviceName: "Talvo", description: "Welcome reward" },
  { daysAgo: 88, type: "earned", amount: 150, serviceName: "Grovehall", description: "First match completed" },
  { daysAgo: 84, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (7 days)" },
  { daysAgo: 80, type: "earned", amount: 400, serviceName: "Grovehall", description: "Weekly tournament — 2nd place" },
  { daysAgo: 77, type: "used", amount: 300, serviceName: "Talvo Store", description: "Profile frame \"Aurora\"" },
  { daysAgo: 73, type: "rewarded", amount: 200, serviceName: "Talvo Clubs", description: "Founded the club \"Night Owls\"" },
  { daysAgo: 70, type: "earned", amount: 75, serviceName: "Starfall Drift", description: "Achievement: First Light" },
  { daysAgo: 66, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (14 days)" },
  { daysAgo: 61, type: "charged", amount: 500, serviceName: "Talvo", description: "Points top-up (launch promotion)" },
  { daysAgo: 58, type: "used", amount: 450, serviceName: "Talvo Store", description: "Emote pack \"Starlight\"" },
  { daysAgo: 54, type: "earned", amount: 250, serviceName: "Grovehall", description: "Weekly tournament — 3rd place" },
  { daysAgo: 49, type: "rewarded", amount: 100, serviceName: "Talvo", description: "Invited friend joined and played" },
  { daysAgo: 45, type: "deducted", amount: 100, serviceName: "Talvo", description: "Invite reward reversed: account closed" },
  { daysAgo: 42, type: "earned", amount: 120, serviceName: "Pocket Orbit", description: "Achievement: Slingshot" },
  { daysAgo: 38, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (7 days)" },
  { daysAgo: 35, type: "used", amount: 200, serviceName: "Marketplace", description: "Listing fee voucher" },
  { daysAgo: 30, type: "rewarded", amount: 300, serviceName: "Talvo", description: "Season pass — level 10" },
  { daysAgo: 27, type: "earned", amount: 600, serviceName: "Grovehall", description: "Monthly cup — winner" },
  { daysAgo: 23, type: "used", amount: 800, serviceName: "Talvo Store", description: "Profile background \"Tidal Glow\"" },
  { daysAgo: 19, type: "rewarded", amount: 120, serviceName: "Talvo Clubs", description: "Club event participation" },
  { daysAgo: 15, type: "earned", amount: 80, serviceName: "Starfall Drift", description: "Achievement: Long Haul" },
  { daysAgo: 12, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (14 days)" },
  { daysAgo: 9, type: "charged", amount: 250, serviceName: "Talvo", description: "Points top-up" },
  { daysAgo: 6, type: "used", amount: 150, serviceName: "Talvo Store", description: "Name colour \"Ember\"" },
  { daysAgo: 3, type: "rewarded", amount: 120, serviceName: "Grovehall", description: "Club event participation" },
  { daysAgo: 1, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (21 days)" },
  { daysAgo: 0.25, type: "earned", amount: 40, serviceName: "Pocket Orbit", description: "Daily challenge completed" },
];

const STAFF_HISTORY: Entry[] = [
  { daysAgo: 30, type: "rewarded", amount: 1000, serviceName: "Talvo", description: "Welcome reward" },
  { daysAgo: 14, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (7 days)" },
  { daysAgo: 9, type: "used", amount: 300, serviceName: "Talvo Store", description: "Profile frame \"Aurora\"" },
  { daysAgo: 1, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (14 days)" },
];

/** Gives each demo account its history the first time it is seen; answers how many were seeded. */
export function seedDemoLedger(
  ledger: PointsLedger,
  accounts: { userId: string; role: string }[],
  now = Date.now(),
): number {
  let seeded = 0;
  for (const { userId, role } of accounts) {
    if (ledger.hasTransactions(userId)) continue;
    const history = role === "user" ? PLAYER_HISTORY : STAFF_HISTORY;
    for (const { daysAgo, ...entry } of history) ledger.record({ userId, ...entry, at: new Date(now - daysAgo * DAY) });
    seeded++;
  }
  return seeded;
}
