// @vitest-environment node
import { describe, expect, it } from "vitest";
import { composerBlock, createPostArgs, type ComposerFields } from "./postSubmission";

const fields = (changes: Partial<ComposerFields> = {}): ComposerFields => ({
  title: "",
  content: "",
  isClubNotice: false,
  allowComments: true,
  allowLikes: true,
  ...changes,
});

describe("post composer rules", () => {
  it.each([
    { name: "text only", changes: { content: "hello" }, media: 0, target: true, canSubmit: true },
    { name: "media only", changes: {}, media: 1, target: true, canSubmit: true },
    { name: "whitespace only", changes: { content: "  \n " }, media: 0, target: true, canSubmit: false },
    { name: "no thread chosen", changes: { content: "hello" }, media: 0, target: false, canSubmit: false },
    { name: "notice without title", changes: { content: "x", isClubNotice: true, title: " " }, media: 0, target: true, canSubmit: false },
    { name: "notice with title", changes: { content: "x", isClubNotice: true, title: "Rules" }, media: 0, target: true, canSubmit: true },
    { name: "notice switched off again", changes: { content: "x", isClubNotice: false, title: "" }, media: 0, target: true, canSubmit: true },
  ])("$name", ({ changes, media, target, canSubmit }) => {
    expect(composerBlock(fields(changes), media, target).canSubmit).toBe(canSubmit);
  });

  it("names what is missing", () => {
    expect(composerBlock(fields({ isClubNotice: true }), 0, true)).toMatchObject({
      titleError: "Title is required for club notices",
      contentHint: "Content or at least one file is required.",
    });
  });

  it("leaves blank texts out and keeps ordinary posts open to comments and likes", () => {
    const args = createPostArgs(
      fields({ title: "  ", content: " hi ", allowComments: false, allowLikes: false }),
      { clubId: "c", threadId: "t" },
      null,
      [],
    );
    expect(args).toEqual({
      clubId: "c",
      threadId: "t",
      title: undefined,
      content: "hi",
      isClubNotice: false,
      allowComments: "open",
      allowLikes: "open",
      ogData: undefined,
      media: undefined,
    });
  });

  it("sends a notice's switches as open or closed", () => {
    const args = createPostArgs(
      fields({ title: "Rules", isClubNotice: true, allowComments: false, allowLikes: true }),
      { clubId: "c", threadId: "t" },
      { url: "https://a.test" },
      [],
    );
    expect(args).toMatchObject({ title: "Rules", allowComments: "closed", allowLikes: "open", ogData: { url: "https://a.test" } });
  });
});
