// A member's role in one club, compared by value; thread permissions use the same numbers.
export const ClubRole = {
  Everyone: 0,
  Guest: 1,
  Member: 2,
  Moderator: 3,
  Admin: 4,
  Owner: 5,
} as const;

export type ClubRoleValue = (typeof ClubRole)[keyof typeof ClubRole];
