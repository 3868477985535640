// Developer access: users ask for it, administrators decide. The role itself belongs to the
// authentication service, so a decision writes it there (`users.writeRole`) as well as here, where
// it takes effect at once; the service's next report and every start's replay keep it.
import { ConvexError, v } from "convex/values";
import { internal } from "./_generated/api";
import type { Doc, Id } from "./_generated/dataModel";
import type { MutationCtx } from "./_generated/server";
import { userMutation, userQuery } from "./functions";
import { publicObjectPrefix } from "./model/contentStore";
import { isDeveloper, requireAdmin } from "./model/gameAccess";
import type { Role } from "./model/validators";

type DeveloperRequest = Doc<"developerRequests">;

/** Profiles keep their images' public addresses; the request list names them by storage key. */
function storageKeyOf(url: string | undefined): string | undefined {
  const prefix = publicObjectPrefix("");
  return url && prefix && url.startsWith(prefix) ? url.slice(prefix.length) : url;
}

const requestView = (request: DeveloperRequest) => ({
  _id: request._id,
  organizationName: request.organizationName,
  country: request.country,
  status: request.status,
  requestedAt: request.requestedAt,
  decidedAt: request.decidedAt,
});

/** The caller's request; a developer or administrator without one counts as approved. */
export const getMyDeveloperRequest = userQuery({
  args: {},
  handler: async (ctx) => {
    const request = await ctx.db
      .query("developerRequests")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .unique();
    if (request !== null) return requestView(request);
    return isDeveloper(ctx.profile) ? { _id: null, organizationName: null, country: null, status: "approved" as const } : null;
  },
});

/** Asks for developer access, or asks again with new details after a denial. */
export const requestDeveloper = userMutation({
  args: { organizationName: v.string(), country: v.string() },
  handler: async (ctx, args) => {
    if (isDeveloper(ctx.profile)) throw new ConvexError("Your developer access is already active.");
    const organizationName = args.organizationName.trim();
    const country = args.country.trim();
    if (organizationName === "") throw new ConvexError("Organization name is required");
    if (organizationName.length > 120) throw new ConvexError("The organization name is longer than 120 characters.");
    if (country === "" || country.length > 80) throw new ConvexError("Please select your country");
    const existing = await ctx.db
      .query("developerRequests")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .unique();
    if (existing?.status === "pending") throw new ConvexError("Your request is already under review.");
    const request = { organizationName, country, status: "pending" as const, requestedAt: Date.now(), decidedAt: undefined };
    if (existing === null) await ctx.db.insert("developerRequests", { ...request, userId: ctx.profile._id });
    else await ctx.db.patch("developerRequests", existing._id, request);
    return null;
  },
});

/** Every request, newest first, with who asked. */
export const listDevelopers = userQuery({
  args: {},
  handler: async (ctx) => {
    requireAdmin(ctx.profile);
    const requests = await ctx.db.query("developerRequests").withIndex("by_requestedAt").order("desc").collect();
    return await Promise.all(
      requests.map(async (request) => {
        const user = await ctx.db.get("users", request.userId);
        const requester = user && {
          _id: user._id,
          avatarUrl: storageKeyOf(user.avatarUrl),
          nickname: user.nickname,
          email: user.email,
          identifier: user.identifier,
        };
        return { ...requestView(request), requester: requester ?? undefined };
      }),
    );
  },
});

/** Records a decision and gives the requester the role it means; an administrator keeps theirs. */
async function decide(ctx: MutationCtx, requestId: Id<"developerRequests">, status: "approved" | "denied") {
  const request = await ctx.db.get("developerRequests", requestId);
  if (request === null) throw new ConvexError("There is no such request.");
  await ctx.db.patch("developerRequests", requestId, { status, decidedAt: Date.now() });
  const user = await ctx.db.get("users", request.userId);
  if (user === null || user.role === "admin") return;
  const role: Role = status === "approved" ? "developer" : "user";
  if (user.role !== role) await ctx.db.patch("users", user._id, { role });
  await ctx.scheduler.runAfter(0, internal.users.writeRole, { authUserId: user.authUserId, role });
}

export const approveDeveloper = userMutation({
  args: { requestId: v.id("developerRequests") },
  handler: async (ctx, { requestId }) => {
    requireAdmin(ctx.profile);
    await decide(ctx, requestId, "approved");
    return null;
  },
});

export const denyDeveloper = userMutation({
  args: { requestId: v.id("developerRequests") },
  handler: async (ctx, { requestId }) => {
    requireAdmin(ctx.profile);
    await decide(ctx, requestId, "denied");
    return null;
  },
});
