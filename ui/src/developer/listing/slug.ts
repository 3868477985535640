// The slug a title suggests, and the slug rule.

export const SLUG_PATTERN = /^[a-z0-9-]+$/;

export function slugFromTitle(title: string): string {
  return title
    .toLowerCase()
    .trim()
    .replace(/[^a-z0-9\s-]/g, "")
    .replace(/\s+/g, "-")
    .replace(/-+/g, "-");
}
