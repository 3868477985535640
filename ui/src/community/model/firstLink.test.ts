// @vitest-environment node
import { describe, expect, it } from "vitest";
import { firstLink } from "./firstLink";

describe("first link in a post", () => {
  it.each([
    { text: "see https://example.test/page now", link: "https://example.test/page" },
    { text: "HTTP://WWW.Example.test", link: "HTTP://WWW.Example.test" },
    { text: "first http://a.test then https://b.test", link: "http://a.test" },
    { text: "<http://quoted.test>", link: "http://quoted.test" },
    { text: "http://abc", link: null },
    { text: "https://www.abc", link: null },
    { text: "https://www.abcd", link: "https://www.abcd" },
    { text: "ftp://files.test", link: null },
    { text: "no links here", link: null },
  ])("$text → $link", ({ text, link }) => {
    expect(firstLink(text)).toBe(link);
  });
});
