import type { PointsLedger, TransactionType } from "./ledger.ts";

const DAY = 24 * 60 * 60 * 1000;

const DEMO_HISTORY: { daysAgo: number; type: TransactionType; amount: number; serviceName: string; description: string }[] = [
  { daysAgo: 30, type: "rewarded", amount: 1000, serviceName: "Talvo", description: "Welcome reward" },
  { daysAgo: 21, type: "earned", amount: 250, serviceName: "Grovehall", description: "Weekly tournament — 3rd place" },
  { daysAgo: 14, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (7 days)" },
  { daysAgo: 9, type: "used", amount: 300, serviceName: "Talvo Store", description: "Profile frame \"Aurora\"" },
  { daysAgo: 3, type: "rewarded", amount: 120, serviceName: "Grovehall", description: "Club event participation" },
  { daysAgo: 1, type: "rewarded", amount: 50, serviceName: "Talvo", description: "Daily check-in streak (14 days)" },
];

/** Gives each demo account a short points history the first time it is seen. */
export function seedDemoLedger(ledger: PointsLedger, userIds: string[], now = Date.now()): number {
  let seeded = 0;
  for (const userId of userIds) {
    if (ledger.hasTransactions(userId)) continue;
    for (const { daysAgo, ...entry } of DEMO_HISTORY) ledger.record({ userId, ...entry, at: new Date(now - daysAgo * DAY) });
    seeded++;
  }
  return seeded;
}
