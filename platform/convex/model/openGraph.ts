// Reads a page's link preview from its Open Graph tags (falling back to Twitter card tags, the
// description meta tag and <title>) with htmlparser2, which parses real-world HTML as browsers do
// and tolerates a page cut off part-way.
import { Parser } from "htmlparser2";

export type PageTags = { title: string | null; description: string | null; image: string | null; siteName: string | null };

const TEXT_LIMIT = 500;

export function readPageTags(html: string): PageTags {
  const meta = new Map<string, string>();
  let title = "";
  let inTitle = false;
  let done = false;
  const parser = new Parser(
    {
      onopentag(name, attributes) {
        if (done) return;
        if (name === "body") done = true;
        if (name === "title") inTitle = true;
        if (name !== "meta") return;
        const key = (attributes.property ?? attributes.name ?? "").trim().toLowerCase();
        const content = attributes.content;
        if (key !== "" && content !== undefined && !meta.has(key)) meta.set(key, content);
      },
      ontext(text) {
        if (inTitle && !done) title += text;
      },
      onclosetag(name) {
        if (name === "title") inTitle = false;
        if (name === "head") done = true;
      },
    },
    { decodeEntities: true, lowerCaseTags: true, lowerCaseAttributeNames: true },
  );
  parser.write(html);
  parser.end();

  const first = (...keys: string[]) => {
    for (const key of keys) {
      const value = meta.get(key)?.replace(/\s+/g, " ").trim();
      if (value) return value.slice(0, TEXT_LIMIT);
    }
    return null;
  };
  return {
    title: first("og:title", "twitter:title") ?? (title.replace(/\s+/g, " ").trim().slice(0, TEXT_LIMIT) || null),
    description: first("og:description", "twitter:description", "description"),
    image: first("og:image:secure_url", "og:image", "og:image:url", "twitter:image"),
    siteName: first("og:site_name", "application-name"),
  };
}
