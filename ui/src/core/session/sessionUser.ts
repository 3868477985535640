export type UserRole = "user" | "developer" | "admin";

/** The signed-in user as the UI keeps it. */
export interface SessionUser {
  uid: string;
  email: string;
  nickname?: string;
  avatarUrl?: string;
  walletAddress?: string;
  convexId: string;
  identifier: string;
  role: UserRole;
  nicknameChangedAt?: number;
}

/** The backend's session-user record (`users.getSessionUser`). */
export interface SessionUserRecord {
  betterAuthUserId: string;
  email: string;
  profile: {
    _id: string;
    nickname: string | null;
    avatarUrl: string | null;
    walletAddress: string | null;
    identifier: string;
    role: UserRole;
    nicknameChangedAt: number | null;
  };
}

export const ROLE_LABELS: Record<UserRole, string> = { user: "Member", developer: "Developer", admin: "Admin" };

const present = <T>(value: T | null | undefined): T | undefined => (value === null ? undefined : value);

export function toSessionUser({ betterAuthUserId, email, profile }: SessionUserRecord): SessionUser {
  const user: SessionUser = {
    uid: betterAuthUserId,
    email,
    convexId: profile._id,
    identifier: profile.identifier,
    role: profile.role,
  };
  const optional = {
    nickname: present(profile.nickname),
    avatarUrl: present(profile.avatarUrl),
    walletAddress: present(profile.walletAddress),
    nicknameChangedAt: present(profile.nicknameChangedAt),
  };
  for (const [field, value] of Object.entries(optional)) {
    if (value !== undefined) Object.assign(user, { [field]: value });
  }
  return user;
}

/** What the avatar shows without an image: the first letter of the nickname or e-mail, upper-cased. */
export function userInitial(user: Pick<SessionUser, "nickname" | "email"> | null | undefined, fallback = ""): string {
  const source = user?.nickname || user?.email || "";
  return source ? source.charAt(0).toUpperCase() : fallback;
}
