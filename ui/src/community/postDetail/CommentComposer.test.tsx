import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConvexError } from "convex/values";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { CommentComposer } from "./CommentComposer";

const backend = vi.hoisted(() => ({ addComment: vi.fn() }));

vi.mock("convex/react", async (importOriginal) => ({
  ...(await importOriginal<typeof import("convex/react")>()),
  useConvexAuth: () => ({ isAuthenticated: true, isLoading: false }),
  useQuery: (_reference: unknown, args: unknown) =>
    args === "skip"
      ? undefined
      : ["Nora", "nobody", "Noah", "NOEL", "nox", "Nomad", "Ada"].map((nickname) => ({ profileId: `id-${nickname}`, nickname })),
  useMutation: () => backend.addComment,
  useAction: () => vi.fn(),
}));

describe("comment composer", () => {
  beforeEach(() => {
    backend.addComment.mockReset();
    backend.addComment.mockResolvedValue("comment-1");
    signIn();
  });

  it("offers five matching people, inserts the chosen one and sends only mentions still in the text", async () => {
    render(<CommentComposer postId="post-1" />);
    await userEvent.click(screen.getByRole("button", { name: "Add a comment…" }));
    const field = screen.getByRole("textbox", { name: "Comment" });

    await userEvent.type(field, "hi @NO");
    // Each option shows the avatar's initials, then the nickname.
    const offered = screen.getAllByRole("option").map((option) => option.textContent);
    expect(offered).toEqual(["NONora", "NOnobody", "NONoah", "NONOEL", "NOnox"]);
    await userEvent.click(screen.getByRole("button", { name: /Noah/ }));
    expect(field).toHaveValue("hi @Noah ");

    await userEvent.type(field, "and @ad");
    await userEvent.click(screen.getByRole("button", { name: /Ada/ }));
    expect(field).toHaveValue("hi @Noah and @Ada ");
    // Ada's mention is edited away before sending.
    await userEvent.type(field, "{backspace}{backspace}");
    await userEvent.click(screen.getByRole("button", { name: "Comment" }));

    expect(backend.addComment).toHaveBeenCalledWith({
      postId: "post-1",
      content: "hi @Noah and @Ad",
      parentId: undefined,
      mentions: [{ profileId: "id-Noah", nickname: "Noah" }],
      media: undefined,
    });
    // A sent top-level comment clears and collapses the composer.
    expect(await screen.findByRole("button", { name: "Add a comment…" })).toBeInTheDocument();
  });

  it("keeps the text and shows the reason when sending fails, and asks a signed-out user to sign in", async () => {
    backend.addComment.mockRejectedValue(new ConvexError("Comments are closed for this post."));
    render(<CommentComposer postId="post-1" parentId="comment-9" />);
    const field = screen.getByRole("textbox", { name: "Reply" });
    await userEvent.type(field, "me too");
    await userEvent.click(screen.getByRole("button", { name: "Reply" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("Comments are closed for this post.");
    expect(field).toHaveValue("me too");
    expect(backend.addComment.mock.calls[0][0]).toMatchObject({ parentId: "comment-9" });

    signOut();
    await userEvent.click(screen.getByRole("button", { name: "Reply" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("You must be logged in to post a comment.");
    expect(backend.addComment).toHaveBeenCalledTimes(1);
  });
});
