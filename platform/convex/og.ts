"use node";
// Link previews for the post composer, fetched on the server (model/linkPreviewFetch.ts).
import { ConvexError, v } from "convex/values";
import { env } from "./_generated/server";
import { userAction } from "./functions";
import { fetchLinkPreview, RefusedAddress } from "./model/linkPreviewFetch";

/** The Open Graph preview of a public web page, or null when there is none to show. */
export const fetchOgData = userAction({
  args: { url: v.string() },
  handler: async (_ctx, { url }) => {
    if (url.length > 2048) throw new ConvexError("This address is too long to preview.");
    try {
      return await fetchLinkPreview(url, { siteUrl: env.CONVEX_SITE_URL });
    } catch (error) {
      if (error instanceof RefusedAddress) throw new ConvexError(error.message);
      throw error;
    }
  },
});
