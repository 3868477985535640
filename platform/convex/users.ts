import { v } from "convex/values";
import { env, internalAction, internalMutation, internalQuery, query, type QueryCtx } from "./_generated/server";
import { userMutation, userQuery, viewerQuery, type Profile } from "./functions";
import { sha256Hex } from "./model/crypto";
import { mayViewGameCollection, passesVisibility, preferencesOf, viewerAccess } from "./model/preferences";
import {
  checkLength,
  checkProfileImageUrl,
  checkWalletAddress,
  checkWebsite,
  decideNickname,
  newIdentifier,
  nicknameUnlocksAt,
} from "./model/profiles";
import { role } from "./model/validators";

async function profileByAuthUser(ctx: QueryCtx, authUserId: string): Promise<Profile | null> {
  return await ctx.db
    .query("users")
    .withIndex("by_authUserId", (q) => q.eq("authUserId", authUserId))
    .unique();
}

/** The auth user id a session token stands for, or null when the session is unknown or over. */
async function sessionOwner(ctx: QueryCtx, sessionToken: string): Promise<string | null | undefined> {
  if (sessionToken === "") return undefined;
  const tokenHash = await sha256Hex(sessionToken);
  const session = await ctx.db
    .query("authSessions")
    .withIndex("by_tokenHash", (q) => q.eq("tokenHash", tokenHash))
    .unique();
  if (session === null) return undefined;
  return session.expiresAt > Date.now() ? session.authUserId : null;
}

/**
 * The user behind a session token: from the sessions the auth service mirrors, else — when the
 * service has not mirrored this one — the caller's own access token. Null for anything else.
 */
export const getSessionUser = query({
  args: { sessionToken: v.string() },
  handler: async (ctx, { sessionToken }) => {
    const owner = await sessionOwner(ctx, sessionToken);
    const authUserId = owner === undefined ? (await ctx.auth.getUserIdentity())?.subject : owner;
    if (!authUserId) return null;
    const profile = await profileByAuthUser(ctx, authUserId);
    if (profile === null) return null;
    return {
      betterAuthUserId: profile.authUserId,
      email: profile.email,
      profile: {
        _id: profile._id,
        nickname: profile.nickname ?? null,
        avatarUrl: profile.avatarUrl ?? null,
        walletAddress: profile.walletAddress ?? null,
        identifier: profile.identifier,
        role: profile.role,
        nicknameChangedAt: profile.nicknameChangedAt ?? null,
      },
    };
  },
});

export const getMe = userQuery({
  args: {},
  handler: async ({ profile }) => ({
    _id: profile._id,
    email: profile.email,
    identifier: profile.identifier,
    role: profile.role,
    nickname: profile.nickname ?? null,
    bio: profile.bio ?? null,
    location: profile.location ?? null,
    website: profile.website ?? null,
    languagePreference: profile.languagePreference ?? null,
    avatarUrl: profile.avatarUrl ?? null,
    backgroundUrl: profile.backgroundUrl ?? null,
    nicknameChangedAt: profile.nicknameChangedAt ?? null,
    walletAddress: profile.walletAddress ?? null,
  }),
});

/**
 * Changes any subset of the caller's profile fields. Empty texts clear a field; a null wallet
 * unlinks the wallet. A new nickname within 14 days of the last change is refused as a whole:
 * the answer then carries `success` false and `unlocksAt`, and nothing is saved.
 */
export const updateProfile = userMutation({
  args: {
    nickname: v.optional(v.string()),
    bio: v.optional(v.string()),
    location: v.optional(v.string()),
    website: v.optional(v.string()),
    languagePreference: v.optional(v.string()),
    avatarUrl: v.optional(v.string()),
    backgroundUrl: v.optional(v.string()),
    walletAddress: v.optional(v.union(v.string(), v.null())),
  },
  handler: async (ctx, args) => {
    const { profile } = ctx;
    const now = Date.now();
    const changes: Partial<Profile> = {};

    if (args.nickname !== undefined) {
      const decision = decideNickname(profile, args.nickname, now);
      if (decision.kind === "locked") return { success: false, unlocksAt: decision.unlocksAt };
      if (decision.kind === "change") {
        changes.nickname = decision.nickname;
        changes.nicknameChangedAt = now;
      }
    }
    for (const field of ["bio", "location", "languagePreference"] as const) {
      const value = args[field]?.trim();
      if (value === undefined) continue;
      checkLength(field, value);
      changes[field] = value === "" ? undefined : value;
    }
    if (args.website !== undefined) {
      const website = args.website.trim();
      checkWebsite(website);
      changes.website = website === "" ? undefined : website;
    }
    for (const field of ["avatarUrl", "backgroundUrl"] as const) {
      const url = args[field];
      if (url === undefined) continue;
      if (url !== "") checkProfileImageUrl(profile, url);
      changes[field] = url === "" ? undefined : url;
    }
    if (args.walletAddress !== undefined) {
      if (args.walletAddress !== null) checkWalletAddress(args.walletAddress);
      changes.walletAddress = args.walletAddress ?? undefined;
    }

    await ctx.db.patch("users", profile._id, changes);
    return { success: true, unlocksAt: nicknameUnlocksAt({ ...profile, ...changes }) };
  },
});

/**
 * A profile's public card, as the caller sees it; null when the account does not exist. Bio,
 * location and cover are left out for a caller the owner's profile visibility does not admit.
 */
export const getAuthorInfo = viewerQuery({
  args: { userId: v.string() },
  handler: async (ctx, { userId }) => {
    const id = ctx.db.normalizeId("users", userId);
    const author = id === null ? null : await ctx.db.get("users", id);
    if (author === null) return null;
    const access = await viewerAccess(ctx, ctx.viewer, author._id);
    const preferences = await preferencesOf(ctx, author._id);
    const showsProfile = passesVisibility(preferences.allowProfileView, access);
    return {
      id: author._id,
      nickname: author.nickname ?? null,
      identifier: author.identifier,
      avatarUrl: author.avatarUrl ?? null,
      backgroundUrl: showsProfile ? (author.backgroundUrl ?? null) : null,
      officialAt: author.officialAt ?? null,
      bio: showsProfile ? (author.bio ?? null) : null,
      location: showsProfile ? (author.location ?? null) : null,
      isOwner: access.isOwner,
      relationship: access.relationship,
      canViewGameCollection: mayViewGameCollection(preferences, access),
    };
  },
});

/** Keeps a profile in step with its account on the authentication service. */
export const syncAuthUser = internalMutation({
  args: {
    authUserId: v.string(),
    email: v.string(),
    name: v.optional(v.union(v.string(), v.null())),
    emailVerified: v.boolean(),
    role: v.optional(role),
  },
  handler: async (ctx, args) => {
    const email = args.email.trim().toLowerCase();
    const existing = await profileByAuthUser(ctx, args.authUserId);
    if (existing !== null) {
      await ctx.db.patch("users", existing._id, {
        email,
        emailVerified: args.emailVerified,
        ...(args.role !== undefined ? { role: args.role } : {}),
      });
      return existing._id;
    }
    const nickname = args.name?.trim().slice(0, 32) || undefined;
    return await ctx.db.insert("users", {
      authUserId: args.authUserId,
      email,
      emailVerified: args.emailVerified,
      role: args.role ?? "user",
      identifier: await newIdentifier(ctx, email),
      nickname,
    });
  },
});

/**
 * Grants a role. The authentication service owns roles and copies them into profiles at every start,
 * so the role is written there (with the key only this backend holds) and comes back into the profile
 * through `syncAuthUser`; a role patched here alone would be undone by the next start. Backend
 * functions that grant a role schedule this action.
 */
export const writeRole = internalAction({
  args: { authUserId: v.string(), role },
  handler: async (_ctx, args) => {
    const siteUrl = env.CONVEX_SITE_URL;
    const key = env.AUTH_ROLE_KEY;
    if (!siteUrl || !key) throw new Error("Role writes are not configured on this backend (CONVEX_SITE_URL, AUTH_ROLE_KEY).");
    const response = await fetch(`${siteUrl.replace(/\/+$/, "")}/internal/user-role`, {
      method: "POST",
      headers: { authorization: `Bearer ${key}`, "content-type": "application/json" },
      body: JSON.stringify({ userId: args.authUserId, role: args.role }),
    });
    if (!response.ok) throw new Error(`The authentication service refused the role (${response.status}): ${await response.text()}`);
  },
});

/** Lets actions, which have no database, resolve their caller. */
export const profileByAuthUserId = internalQuery({
  args: { authUserId: v.string() },
  handler: async (ctx, { authUserId }) => await profileByAuthUser(ctx, authUserId),
});
