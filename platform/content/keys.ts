const KEY_PATTERN = /^[A-Za-z0-9._-]+(\/[A-Za-z0-9._-]+)*$/;
export const MAX_KEY_LENGTH = 512;

/** Object keys: slash-separated segments of [A-Za-z0-9._-], never "." or "..", so a key is always a path inside the store. */
export function isValidKey(key: string): boolean {
  return (
    key.length <= MAX_KEY_LENGTH &&
    KEY_PATTERN.test(key) &&
    !key.split("/").some((segment) => segment === "." || segment === "..")
  );
}
