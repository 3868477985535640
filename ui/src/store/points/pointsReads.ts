// Reading the points summary and history: inside the host through the native commands (which call the
// points service directly), in a browser through the backend's actions. Every failure reads as "nothing".
import type { ConvexReactClient } from "convex/react";
import { api } from "../../core/backend/api";
import { pointsApiKey, pointsApiUrl } from "../../core/config/points";
import { invokeCommand, isNativeHost } from "../../core/host/nativeHost";
import { emptyPage, type PointsSummary, type TransactionPage } from "./pointsRecords";

export interface PointsSource {
  insideHost: boolean;
  invoke: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  getUserCp: (args: { sessionToken: string }) => Promise<unknown>;
  listUserCpTransactions: (args: { sessionToken: string; page: number; limit: number }) => Promise<unknown>;
  apiUrl: string;
  apiKey: string;
}

export function pointsSource(client: ConvexReactClient): PointsSource {
  return {
    insideHost: isNativeHost(),
    invoke: invokeCommand,
    getUserCp: (args) => client.action(api.cp.getUserCp, args),
    listUserCpTransactions: (args) => client.action(api.cp.listUserCpTransactions, args),
    apiUrl: pointsApiUrl,
    apiKey: pointsApiKey,
  };
}

/** The native commands answer the service's body as text. */
const parseBody = (text: unknown): unknown => (typeof text === "string" ? JSON.parse(text) : text);

function envelopeData(envelope: unknown): PointsSummary | null {
  if (!envelope || typeof envelope !== "object") return null;
  const { success, data } = envelope as { success?: unknown; data?: unknown };
  return success === true && data && typeof data === "object" ? (data as PointsSummary) : null;
}

function asPage(answer: unknown, page: number, limit: number): TransactionPage {
  if (!answer || typeof answer !== "object" || !Array.isArray((answer as TransactionPage).data)) return emptyPage(page, limit);
  const read = answer as Partial<TransactionPage>;
  return {
    data: read.data!,
    total: typeof read.total === "number" ? read.total : read.data!.length,
    page: typeof read.page === "number" ? read.page : page,
    limit: typeof read.limit === "number" ? read.limit : limit,
    totalPages: typeof read.totalPages === "number" ? read.totalPages : 1,
  };
}

/** The user's points summary, or null when there is none to show. */
export async function readPointsSummary(source: PointsSource, sessionToken: string | null): Promise<PointsSummary | null> {
  if (!sessionToken) return null;
  if (source.insideHost) {
    try {
      const body = await source.invoke("fetch_user_cp", { sessionToken, apiKey: source.apiKey, apiUrl: source.apiUrl });
      return envelopeData(parseBody(body));
    } catch (error) {
      console.error("[getUserCp] error:", error);
      return null;
    }
  }
  try {
    return envelopeData(await source.getUserCp({ sessionToken }));
  } catch {
    return null;
  }
}

/** One page of the user's points history; the empty page when nothing can be read. */
export async function readTransactionPage(
  source: PointsSource,
  sessionToken: string | null,
  page: number,
  limit: number,
): Promise<TransactionPage> {
  if (!sessionToken) return emptyPage(page, limit);
  if (source.insideHost) {
    try {
      const body = await source.invoke("fetch_user_cp_transactions", {
        sessionToken,
        apiKey: source.apiKey,
        apiUrl: source.apiUrl,
        page,
        limit,
      });
      return asPage(parseBody(body), page, limit);
    } catch (error) {
      console.error("[listUserCpTransaction] error:", error);
      return emptyPage(page, limit);
    }
  }
  try {
    return asPage(await source.listUserCpTransactions({ sessionToken, page, limit }), page, limit);
  } catch {
    return emptyPage(page, limit);
  }
}
