/** The first two characters of a nickname, upper-cased, for an avatar without a picture. */
export const initialsOf = (nickname: string | null | undefined) => (nickname ?? "").slice(0, 2).toUpperCase() || "?";
