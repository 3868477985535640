// Clubs and posts on the real engine: who may read and write in which thread, refusals of guests and
// of notices by members, counts that stay equal to their rows under racing toggles, media that must
// be the caller's own uploads, and the platform API service's feeds answering from the same posts.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import type { ConvexHttpClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import { startPointsService, type PointsService } from "../../points/server.ts";
import { backendClubPosts } from "../../points/posts.ts";
import { signPointsApiKey } from "../../shared/secrets.ts";
import { freePort } from "../../site/testing.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { seedFixture, STUDIO_USER } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);
const firstPage = (numItems = 100) => ({ paginationOpts: { numItems, cursor: null } });

const ROLES = { none: null, guest: 1, member: 2, moderator: 3, admin: 4, owner: 5 } as const;
type RoleName = keyof typeof ROLES;
const PERMISSIONS = [0, 1, 2, 3, 4, 5];

describe("clubs and posts", () => {
  let platform: TestPlatform;
  let clubId: string;
  let users: Record<RoleName, ConvexHttpClient>;
  let profileIds: Record<string, string>;
  const threadIds: Record<number, string> = {};
  /** One post by the owner per thread, keyed by the thread's permission. */
  const postIds: Record<number, string> = {};

  before(async () => {
    platform = await startTestPlatform();
    const games = await seedFixture(platform.backend);
    const owner = await platform.signIn(STUDIO_USER, { role: "developer" });
    clubId = await owner.mutation(mutation("club:createGameClub"), { gameId: games["free-linux"] });
    for (const permission of PERMISSIONS) {
      threadIds[permission] = await owner.mutation(mutation("club:createClubThread"), {
        clubId,
        name: `Level ${permission}`,
        isPublished: true,
        order: permission,
        readPermission: permission,
        writePermission: permission,
      });
    }
    users = { owner } as Record<RoleName, ConvexHttpClient>;
    profileIds = {};
    for (const name of ["none", "guest", "member", "moderator", "admin"] as RoleName[]) {
      users[name] = await platform.signIn(`${name}-user`, { name: `${name} user` });
      profileIds[name] = (await users[name].query(query("users:getMe"), {}))._id;
      const role = ROLES[name];
      if (role === null) continue;
      assert.equal(await users[name].mutation(mutation("club:joinClub"), { clubId }), "approved");
      if (role !== 2) await owner.mutation(mutation("club:setMemberRole"), { clubId, userId: profileIds[name], role });
    }
    for (const permission of PERMISSIONS) {
      postIds[permission] = await owner.mutation(mutation("post:createPost"), {
        clubId,
        threadId: threadIds[permission],
        content: `For level ${permission}`,
        isClubNotice: false,
        allowComments: "open",
        allowLikes: "open",
      });
    }
  });
  after(async () => await platform?.close());

  test("role × thread permission decides reading and writing", async () => {
    const clients: [string, number | null, ConvexHttpClient][] = [
      ["signed out", null, platform.anonymous()],
      ...(Object.keys(ROLES) as RoleName[]).map((name): [string, number | null, ConvexHttpClient] => [name, ROLES[name], users[name]]),
    ];
    for (const [name, role, client] of clients) {
      if (name !== "signed out") assert.equal(await client.query(query("club:getMyClubRole"), { clubId }), role, name);
      const feed = await client.query(query("post:getClubNewPosts"), { clubId, ...firstPage() });
      const feedIds = new Set(feed.page.map((post: { id: string }) => post.id));
      const writable =
        name === "signed out" ? [] : (await client.query(query("club:getWritableThreads"), { clubId })).threads.map((thread: { id: string }) => thread.id);
      for (const permission of PERMISSIONS) {
        const mayRead = (role ?? 0) >= permission;
        const mayWrite = role !== null && role >= 1 && role >= permission;
        const detail = await client.query(query("post:getPostDetail"), { postId: postIds[permission] });
        assert.equal(detail !== null, mayRead, `${name} reads level ${permission}`);
        assert.equal(feedIds.has(postIds[permission]), mayRead, `${name} sees level ${permission} in the feed`);
        assert.equal(writable.includes(threadIds[permission]), mayWrite, `${name} may write in level ${permission}`);
        const write = client.mutation(mutation("post:createPost"), {
          clubId,
          threadId: threadIds[permission],
          content: `${name} writes`,
          isClubNotice: false,
          allowComments: "open",
          allowLikes: "open",
        });
        if (mayWrite) await write;
        else assert.match(await rejection(write), /permission|Sign in/, `${name} writes in level ${permission}`);
      }
    }
  });

  test("a guest cannot post in a members' thread, nor join again to become a member; a member's notice is refused", async () => {
    assert.equal(await rejection(users.guest.mutation(mutation("club:joinClub"), { clubId })), "Your role in this club is set by its moderators.");
    assert.equal(await users.guest.query(query("club:getMyClubRole"), { clubId }), 1);
    assert.match(
      await rejection(users.moderator.mutation(mutation("club:setMemberRole"), { clubId, userId: profileIds.admin, role: 1 })),
      /can't change/,
    );
    const general = { clubId, threadId: threadIds[2], allowComments: "open", allowLikes: "open" };
    assert.equal(
      await rejection(users.guest.mutation(mutation("post:createPost"), { ...general, content: "hello", isClubNotice: false })),
      "You don't have permission to post in this thread.",
    );
    assert.equal(
      await rejection(users.member.mutation(mutation("post:createPost"), { ...general, title: "Notice", content: "hi", isClubNotice: true })),
      "Only moderators and above can post club notices.",
    );
    assert.equal(
      await rejection(users.moderator.mutation(mutation("post:createPost"), { ...general, title: "  ", content: "hi", isClubNotice: true })),
      "Title is required for club notices",
    );
    const notice = await users.moderator.mutation(mutation("post:createPost"), {
      ...general,
      title: "Rules",
      content: "Be kind",
      isClubNotice: true,
      allowComments: "closed",
    });
    const detail = await users.member.query(query("post:getPostDetail"), { postId: notice });
    assert.equal(detail.isPinned, true);
    assert.equal(detail.canComment, false);
    assert.equal(
      await rejection(users.member.mutation(mutation("post:addComment"), { postId: notice, content: "ok", mentions: [] })),
      "Comments are closed for this post.",
    );
    assert.equal(
      await rejection(users.member.mutation(mutation("post:createPost"), { ...general, content: "   ", isClubNotice: false })),
      "Content or at least one file is required.",
    );
  });

  test("joining a club that reviews requests leaves a guest until a moderator approves", async () => {
    const owner = users.owner;
    const club = await owner.mutation(mutation("club:createGameClub"), { gameId: (await platform.backend.runQuery("games:getGameDetail", { slug: "paid-epic" }) as { _id: string })._id });
    await owner.mutation(mutation("club:updateClubSettings"), { clubId: club, isJoinApprovalRequired: true });
    const newcomer = await platform.signIn("newcomer");
    assert.equal(await newcomer.mutation(mutation("club:joinClub"), { clubId: club }), "pending");
    assert.equal(await newcomer.mutation(mutation("club:joinClub"), { clubId: club }), "pending");
    assert.equal(await newcomer.query(query("club:getMyClubRole"), { clubId: club }), 1);
    assert.equal((await newcomer.query(query("club:getClub"), { clubId: club })).stats.memberCount, 1);
    const newcomerId = (await newcomer.query(query("users:getMe"), {}))._id;
    assert.match(await rejection(users.member.mutation(mutation("club:approveJoinRequest"), { clubId: club, userId: newcomerId })), /moderators/);
    await owner.mutation(mutation("club:approveJoinRequest"), { clubId: club, userId: newcomerId });
    assert.equal(await newcomer.query(query("club:getMyClubRole"), { clubId: club }), 2);
    assert.equal((await newcomer.query(query("club:getClub"), { clubId: club })).stats.memberCount, 2);
    assert.equal(await newcomer.query(query("club:getClub"), { clubId: "not-a-club" }), null);
    assert.equal(await newcomer.query(query("post:getPostDetail"), { postId: "not-a-post" }), null);
    assert.deepEqual((await newcomer.query(query("post:getPostComments"), { postId: club, order: "desc", ...firstPage() })).page, []);
  });

  test("like, comment and bookmark counts equal their rows after racing toggles", async () => {
    const postId = postIds[0];
    const likers = [users.member, users.moderator, users.admin];
    // Each liker toggles an odd number of times, all at once: every one ends up liking the post.
    await Promise.all(likers.flatMap((client) => Array.from({ length: 7 }, () => client.mutation(mutation("post:togglePostLike"), { postId }))));
    let detail = await users.member.query(query("post:getPostDetail"), { postId });
    assert.equal(detail.statistics.likeCount, 3);
    assert.equal(detail.isLikedByUser, true);
    assert.equal(detail.recentLikers.length, 3);
    // An even number more: nobody does.
    await Promise.all(likers.flatMap((client) => Array.from({ length: 4 }, () => client.mutation(mutation("post:togglePostLike"), { postId }))));
    await Promise.all(likers.map((client) => client.mutation(mutation("post:togglePostLike"), { postId })));
    detail = await users.member.query(query("post:getPostDetail"), { postId });
    assert.equal(detail.statistics.likeCount, 0);

    const comments = await Promise.all(
      likers.map((client, index) => client.mutation(mutation("post:addComment"), { postId, content: `comment ${index}`, mentions: [] })),
    );
    await Promise.all(
      likers.map((client) =>
        client.mutation(mutation("post:addComment"), {
          postId,
          content: "a reply",
          parentId: comments[0],
          mentions: [{ profileId: profileIds.member, nickname: "someone else" }],
        }),
      ),
    );
    await Promise.all(likers.flatMap((client) => Array.from({ length: 3 }, () => client.mutation(mutation("post:toggleCommentLike"), { commentId: comments[0] }))));
    await Promise.all(Array.from({ length: 5 }, () => users.member.mutation(mutation("post:recordPostView"), { postId })));

    detail = await users.member.query(query("post:getPostDetail"), { postId });
    assert.deepEqual(detail.statistics, { likeCount: 0, commentCount: 6, viewCount: 5 });
    const top = await users.member.query(query("post:getPostComments"), { postId, order: "asc", ...firstPage() });
    assert.equal(top.page.length, 3);
    assert.equal(top.page[0].replyCount, 3);
    assert.equal(top.page[0].likeCount, 3);
    const replies = await users.member.query(query("post:getCommentReplies"), { parentId: comments[0], ...firstPage() });
    assert.equal(replies.page.length, 3);
    // Mentions carry the profile's own nickname, not the one sent.
    assert.equal(replies.page[0].mentions[0].nickname, "member user");
    const mine = await users.member.query(query("post:getMyClubComments"), { clubId, ...firstPage() });
    assert.deepEqual(mine.page.map((comment: { isReply: boolean }) => comment.isReply).sort(), [false, true]);

    const candidates = await users.member.query(query("post:getMentionCandidates"), { postId });
    const names = candidates.map((candidate: { nickname: string }) => candidate.nickname);
    assert.ok(names.includes("moderator user") && names.includes("admin user") && !names.includes("member user"), names.join());
    assert.deepEqual(await platform.anonymous().query(query("post:getMentionCandidates"), { postId }), []);

    assert.deepEqual(await users.member.mutation(mutation("post:togglePostBookmark"), { postId }), { bookmarked: true });
    assert.equal((await users.member.query(query("post:getPostDetail"), { postId })).isBookmarked, true);
    assert.equal((await users.moderator.query(query("post:getPostDetail"), { postId })).isBookmarked, false);
  });

  test("media must be the caller's own uploads; upload slots pick the key", async () => {
    const slot = await users.member.action(action("storage:getPostMediaUploadUrl"), { fileName: "../../etc/Shot.PNG", contentType: "image/png" });
    assert.match(slot.storageKey, new RegExp(`^posts/${profileIds.member}/[0-9a-f-]{36}\\.png$`));
    const put = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: Buffer.alloc(64) });
    assert.equal(put.status, 200);
    const own = { order: 0, url: slot.publicUrl, thumbnailUrl: slot.publicUrl, type: "png", etag: slot.storageKey, size: 64, width: 8, height: 8 };
    const base = { clubId, threadId: threadIds[2], isClubNotice: false, allowComments: "open", allowLikes: "open" };
    const postId = await users.member.mutation(mutation("post:createPost"), { ...base, media: [own] });
    const detail = await users.member.query(query("post:getPostDetail"), { postId });
    assert.equal(detail.media[0].type, "image/png");

    // The author reorders and adds files; nobody else may edit, nor keep a file the post never had.
    const second = { ...own, order: 1, etag: "second" };
    await users.member.mutation(mutation("post:updatePost"), { postId, content: "Edited", keepMedia: [{ etag: own.etag, order: 1 }], newMedia: [{ ...second, order: 0 }] });
    const edited = await users.member.query(query("post:getPostDetail"), { postId });
    assert.deepEqual(edited.media.map((item: { etag: string; order: number }) => [item.etag, item.order]), [["second", 0], [own.etag, 1]]);
    assert.equal(edited.content, "Edited");
    assert.match(await rejection(users.admin.mutation(mutation("post:updatePost"), { postId, content: "mine now", keepMedia: [] })), /Only the author/);
    assert.match(await rejection(users.member.mutation(mutation("post:updatePost"), { postId, content: "x", keepMedia: [{ etag: "elsewhere", order: 0 }] })), /not part of this post/);

    const hostile: [string, Record<string, unknown>][] = [
      ["another member's upload", { ...own, url: own.url.replace(profileIds.member, profileIds.admin) }],
      ["an outside address", { ...own, url: "https://tracker.example/pixel.png" }],
      ["a climb out of the prefix", { ...own, url: `${platform.siteUrl}/storage/o/posts/${profileIds.member}/../${profileIds.admin}/x.png` }],
      ["a script type", { ...own, type: "svg" }],
    ];
    for (const [name, item] of hostile) {
      assert.match(await rejection(users.member.mutation(mutation("post:createPost"), { ...base, media: [item] })), /uploaded|cannot be attached/, name);
    }
    for (const [fileName, contentType] of [["x.svg", "image/svg+xml"], ["x.html", "text/html"], ["x.png", "text/html"], ["x.mp4", "image/png"]]) {
      assert.match(await rejection(users.member.action(action("storage:getPostMediaUploadUrl"), { fileName, contentType })), /Attach an image/, fileName);
    }
    const tooBig = await users.member.action(action("storage:getPostMediaUploadUrl"), { fileName: "big.mp4", contentType: "video/mp4" });
    const refused = await fetch(tooBig.uploadUrl, { method: "PUT", headers: { "content-type": "video/mp4" }, body: Buffer.alloc(20 * 1024 * 1024 + 1) });
    assert.equal(refused.status, 413);
  });

  test("writes need a signed-in caller; the seed and the service feed are not for clients", async () => {
    const postId = postIds[0];
    const calls: [string, (client: ConvexHttpClient) => Promise<unknown>][] = [
      ["joinClub", (c) => c.mutation(mutation("club:joinClub"), { clubId })],
      ["createPost", (c) => c.mutation(mutation("post:createPost"), { clubId, threadId: threadIds[0], content: "x", isClubNotice: false, allowComments: "open", allowLikes: "open" })],
      ["addComment", (c) => c.mutation(mutation("post:addComment"), { postId, content: "x", mentions: [] })],
      ["togglePostLike", (c) => c.mutation(mutation("post:togglePostLike"), { postId })],
      ["togglePostBookmark", (c) => c.mutation(mutation("post:togglePostBookmark"), { postId })],
      ["getPostMediaUploadUrl", (c) => c.action(action("storage:getPostMediaUploadUrl"), { fileName: "a.png", contentType: "image/png" })],
    ];
    for (const [name, call] of calls) assert.match(await rejection(call(platform.anonymous())), /Sign in to continue/, name);
    await rejection(platform.anonymous().query(query("post:servicePage"), { clubId, feed: "new", numItems: 5, cursor: null, authUserId: "member-user" }));
    await rejection(users.owner.mutation(mutation("communitySeed:insertCommunity"), { threads: [], clubs: [], demoPlayer: { token: "", email: "" }, siteName: "" }));
  });

  test("link previews refuse the platform's own network from the backend, and signed-out callers", async () => {
    assert.match(await rejection(platform.anonymous().action(action("og:fetchOgData"), { url: "https://example.com" })), /Sign in/);
    for (const url of ["http://127.0.0.1:3210/", `${platform.siteUrl}/storage/o/anything`, "http://[::1]/", "file:///etc/passwd"]) {
      assert.match(await rejection(users.member.action(action("og:fetchOgData"), { url })), /cannot be previewed|Only http/, url);
    }
  });

  describe("the platform API service's club feeds", () => {
    let points: PointsService;
    let apiKey: string;
    const dataDir = mkdtempSync(path.join(tmpdir(), "talvo-club-feeds-"));
    before(async () => {
      points = await startPointsService({
        port: await freePort(),
        dataDir,
        siteUrl: platform.siteUrl,
        jwtSecret: "community-test",
        trustedOrigins: [],
        log: () => {},
        clubPosts: backendClubPosts(platform.backend),
      });
      apiKey = await signPointsApiKey("community-test");
    });
    after(async () => {
      await points?.close();
      rmSync(dataDir, { recursive: true, force: true });
    });

    test("answer the same posts as the backend, page by page, in the fetchers' wire form", async () => {
      const backendIds = (await platform.anonymous().query(query("post:getClubNewPosts"), { clubId, ...firstPage() })).page.map(
        (post: { id: string }) => post.id,
      );
      const served: string[] = [];
      let cursor: string | null = null;
      do {
        const path: string = `/post/club/${clubId}/posts?limit=3${cursor ? `&cursor=${cursor}` : ""}`;
        assert.match(path, /^[A-Za-z0-9/?=&._~-]+$/, "ids and cursors need no escaping");
        const answer = (await (await fetch(`${points.url}${path}`, { headers: { "c-x-token": `Bearer ${apiKey}` } })).json()) as any;
        assert.equal(answer.success, true);
        for (const post of answer.data.posts) {
          assert.deepEqual(Object.keys(post).sort(), ["authorId", "authorName", "body", "clubId", "commentCount", "createdAt", "id", "likeCount", "media", "title"]);
          served.push(post.id);
        }
        cursor = answer.data.nextCursor;
      } while (cursor);
      assert.deepEqual(served, backendIds);

      const hot = (await (await fetch(`${points.url}/post/club/hot/${clubId}?limit=100`, { headers: { "c-x-token": `Bearer ${apiKey}` } })).json()) as any;
      assert.deepEqual(new Set(hot.data.posts.map((post: { id: string }) => post.id)), new Set(backendIds));
      const bad = await fetch(`${points.url}/post/club/hot/${clubId}?cursor=%%%`, { headers: { "c-x-token": `Bearer ${apiKey}` } });
      assert.equal(bad.status, 400);
      // A member's reading shows the members' threads too, as in the UI.
      const asMember = await backendClubPosts(platform.backend).page("new", clubId, 100, undefined, "member-user");
      assert.ok(asMember.posts.some((post) => post.id === postIds[2]));
      assert.ok(!served.includes(postIds[2]));
    });
  });
});
