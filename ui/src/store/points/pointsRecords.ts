// What the points service answers, and how the page reads it.

export interface PointsSummary {
  totalCpEarned?: number | string | null;
  totalCpRedeemed?: number | string | null;
}

export interface PointsTransaction {
  id: string;
  createdAt: string | number;
  serviceName: string;
  description: string;
  amount: number | string;
  type: string;
}

export interface TransactionPage {
  data: PointsTransaction[];
  total: number;
  page: number;
  limit: number;
  totalPages: number;
}

export const DEFAULT_PAGE = 1;
export const DEFAULT_LIMIT = 20;

/** The page shown whenever nothing can be read. */
export function emptyPage(page: number, limit: number): TransactionPage {
  return { data: [], total: 0, page, limit, totalPages: 1 };
}

const asPoints = (value: unknown): number => {
  const number = typeof value === "number" ? value : typeof value === "string" && value.trim() ? Number(value) : NaN;
  return Number.isFinite(number) ? number : 0;
};

/** Earned minus redeemed; either side that cannot be read counts as 0. */
export function availablePoints(summary: PointsSummary): number {
  return asPoints(summary.totalCpEarned) - asPoints(summary.totalCpRedeemed);
}

/** The locale of the user's language setting (the document's language), else the system's. */
export function userLocale(): string | undefined {
  return (typeof document !== "undefined" && document.documentElement.lang) || undefined;
}

/** "1,300P" in an English locale. */
export function formatPoints(points: number, locale = userLocale()): string {
  return `${points.toLocaleString(locale)}P`;
}

const CREDITS = new Set(["earned", "rewarded", "charged"]);
const DEBITS = new Set(["used", "deducted"]);

/** The amount with the sign of its kind: "+ 50P", "- 300P", or the bare amount for other kinds. */
export function signedAmount({ amount, type }: Pick<PointsTransaction, "amount" | "type">): string {
  if (CREDITS.has(type)) return `+ ${amount}P`;
  if (DEBITS.has(type)) return `- ${amount}P`;
  return String(amount);
}

/** `page` and `limit` of the address; missing, zero or unreadable values give page 1 of 20. */
export function pageParams(search: URLSearchParams): { page: number; limit: number } {
  const read = (name: string, fallback: number) => {
    const text = search.get(name)?.trim() ?? "";
    const value = /^\d+$/.test(text) ? Number(text) : NaN;
    return Number.isSafeInteger(value) && value > 0 ? value : fallback;
  };
  return { page: read("page", DEFAULT_PAGE), limit: read("limit", DEFAULT_LIMIT) };
}

/** "Dec 15, 2026" in an English locale. */
export function formatTransactionDate(createdAt: string | number, locale = userLocale()): string {
  const date = new Date(createdAt);
  if (Number.isNaN(date.getTime())) return "";
  return date.toLocaleDateString(locale, { year: "numeric", month: "short", day: "numeric" });
}
