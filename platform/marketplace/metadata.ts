// Token metadata as the NFT contract's token URI gives it. Only inline `data:` JSON is read: the
// service never fetches an address a token names (a minter could point it anywhere).
export interface TokenMetadata {
  name?: string;
  description?: string;
  image?: string;
  animation_url?: string;
  attributes: { trait_type: string; value: string | number }[];
}

const MAX_URI_LENGTH = 1_000_000;

function decodeDataUri(uri: string): string | undefined {
  const match = /^data:application\/json(;[^,]*)?,(.*)$/s.exec(uri);
  if (!match) return undefined;
  const parameters = match[1] ?? "";
  return parameters.includes(";base64") ? Buffer.from(match[2], "base64").toString("utf8") : decodeURIComponent(match[2]);
}

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

/** The metadata of `uri`, or empty metadata when it is not inline JSON or not readable. */
export function parseTokenUri(uri: string | null | undefined): TokenMetadata {
  if (!uri || uri.length > MAX_URI_LENGTH) return { attributes: [] };
  let raw: unknown;
  try {
    const json = decodeDataUri(uri);
    raw = json === undefined ? undefined : JSON.parse(json);
  } catch {
    raw = undefined;
  }
  if (!raw || typeof raw !== "object") return { attributes: [] };
  const record = raw as Record<string, unknown>;
  const attributes = Array.isArray(record.attributes)
    ? record.attributes.flatMap((entry) => {
        const { trait_type, value } = (entry ?? {}) as Record<string, unknown>;
        return typeof trait_type === "string" && (typeof value === "string" || typeof value === "number") ? [{ trait_type, value }] : [];
      })
    : [];
  return {
    name: text(record.name),
    description: text(record.description),
    image: text(record.image),
    animation_url: text(record.animation_url),
    attributes,
  };
}
