import type { ConvexReactClient } from "convex/react";
import { createContext, useContext, type ReactNode } from "react";
import type { SessionUser } from "../session/sessionUser";

export type ProfileImageKind = "avatar" | "background";

/** Uploads an image and answers its public address, or nothing when the upload failed. */
export type UploadImage = (file: File, kind: ProfileImageKind) => Promise<string | undefined>;

export type ProfileChanges = Partial<Pick<SessionUser, "nickname" | "nicknameChangedAt" | "avatarUrl">> &
  Record<string, unknown>;

export interface AccountContextValue {
  user: SessionUser | null;
  client: ConvexReactClient;
  uploadImage?: UploadImage;
  onProfileChanged: (changes: ProfileChanges) => void;
}

const AccountContext = createContext<AccountContextValue | null>(null);

export function AccountProvider({ children, ...value }: AccountContextValue & { children: ReactNode }) {
  return <AccountContext.Provider value={value}>{children}</AccountContext.Provider>;
}

export function useAccount(): AccountContextValue {
  const context = useContext(AccountContext);
  if (!context) throw new Error("Account components must be rendered inside <AccountProvider>");
  return context;
}
