export interface SessionUser {
  id: string;
  email: string;
  name: string;
  emailVerified: boolean;
  image: string | null;
  role: string;
}

/** Asks the authentication service who holds a session token (null when the session is unknown or over). */
export function createSessionCheck(siteUrl: string) {
  const endpoint = `${siteUrl.replace(/\/+$/, "")}/api/auth/get-session`;
  return async function sessionUser(token: string | undefined): Promise<SessionUser | null> {
    if (!token) return null;
    const response = await fetch(endpoint, { headers: { authorization: `Bearer ${token}` } });
    if (!response.ok) {
      if (response.status === 401) return null;
      throw new Error(`authentication service answered ${response.status}`);
    }
    const body = (await response.json()) as { user?: Partial<SessionUser> } | null;
    const user = body?.user;
    if (!user?.id) return null;
    return {
      id: user.id,
      email: user.email ?? "",
      name: user.name ?? "",
      emailVerified: Boolean(user.emailVerified),
      image: user.image ?? null,
      role: user.role ?? "user",
    };
  };
}
