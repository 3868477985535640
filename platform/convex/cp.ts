// Talvo Points, read from the platform's points service for callers in a plain browser (inside the
// desktop program the native commands call the service directly).
import { ConvexError, v } from "convex/values";
import { env } from "./_generated/server";
import { userAction } from "./functions";

async function callPointsService(path: string, sessionToken: string): Promise<unknown> {
  const baseUrl = env.POINTS_API_URL;
  const apiKey = env.POINTS_API_KEY;
  if (!baseUrl || !apiKey) throw new Error("The points service is not configured on this backend.");
  const response = await fetch(`${baseUrl.replace(/\/+$/, "")}${path}`, {
    headers: {
      authorization: `Bearer ${apiKey}`,
      "x-auth-token": sessionToken,
      "content-type": "application/json",
    },
  });
  const body = await response.text();
  if (!response.ok) throw new ConvexError(`The points service answered ${response.status}.`);
  try {
    return JSON.parse(body);
  } catch {
    throw new ConvexError("The points service sent an unreadable answer.");
  }
}

/** The caller's points summary in the service's envelope (`success`, `data`). */
export const getUserCp = userAction({
  args: { sessionToken: v.string() },
  handler: async (_ctx, { sessionToken }) => await callPointsService("/user/get-cp", sessionToken),
});

/** One page of the caller's points history, as the service sends it. */
export const listUserCpTransactions = userAction({
  args: { sessionToken: v.string(), page: v.number(), limit: v.number() },
  handler: async (_ctx, { sessionToken, page, limit }) => {
    if (!Number.isInteger(page) || page < 1 || !Number.isInteger(limit) || limit < 1 || limit > 100) {
      throw new ConvexError("Invalid page.");
    }
    const query = new URLSearchParams({ page: String(page), limit: String(limit) });
    return await callPointsService(`/user/list-cp-transaction?${query}`, sessionToken);
  },
});
