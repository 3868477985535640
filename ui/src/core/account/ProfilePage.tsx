import { Pencil } from "lucide-react";
import type { ReactNode } from "react";
import { modalStore } from "../modals/modalStore";
import { sessionStore } from "../session/sessionStore";
import { ROLE_LABELS, userInitial, type UserRole } from "../session/sessionUser";
import { Button } from "../ui/Button";
import { cn } from "../ui/cn";
import { CopyButton } from "../ui/CopyButton";
import { shortenAddress } from "../ui/shortenAddress";
import { UserAvatar } from "../ui/UserAvatar";

export const ROLE_COLOURS: Record<UserRole, string> = {
  admin: "text-rose-600 dark:text-rose-400",
  developer: "text-sky-600 dark:text-sky-400",
  user: "text-brand-600 dark:text-brand-400",
};

function DetailRow({ label, value, copyText }: { label: string; value: ReactNode; copyText?: string }) {
  return (
    <div className="flex items-center justify-between gap-4 border-b border-zinc-200/70 py-3 last:border-0 dark:border-white/10">
      <dt className="text-muted text-sm">{label}</dt>
      <dd className="flex min-w-0 items-center gap-1 text-sm font-medium">
        <span className="truncate">{value}</span>
        {copyText && <CopyButton text={copyText} label={`Copy ${label}`} />}
      </dd>
    </div>
  );
}

export function ProfilePage() {
  const user = sessionStore((state) => state.user);
  if (!user) return <p className="text-muted">You are not signed in.</p>;

  const wallet = user.walletAddress;
  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">
          My{" "}
          <span className="bg-gradient-to-r from-brand-500 to-fuchsia-500 bg-clip-text text-transparent">Profile</span>
        </h1>
        <p className="text-muted mt-2">View and manage your account details, connected wallet, and security.</p>
      </header>

      <div className="surface flex items-center gap-4 p-6">
        <UserAvatar imageUrl={user.avatarUrl} initial={userInitial(user, "?")} className="size-16 text-2xl" />
        <div className="min-w-0">
          <p className="truncate text-xl font-semibold">{user.nickname || "Unnamed"}</p>
          <p className="text-muted truncate text-sm">{user.email}</p>
          <p className={cn("mt-1 text-sm font-semibold", ROLE_COLOURS[user.role])}>{ROLE_LABELS[user.role]}</p>
        </div>
      </div>

      <section className="surface p-6">
        <h2 className="text-lg font-semibold">Account Details</h2>
        <dl className="mt-3">
          <DetailRow label="Name" value={user.nickname || "—"} />
          <DetailRow label="Email" value={user.email} copyText={user.email} />
          {wallet && (
            <DetailRow label="Wallet" value={wallet.length > 11 ? shortenAddress(wallet) : wallet} copyText={wallet} />
          )}
          <DetailRow label="User ID" value={user.identifier} copyText={user.identifier} />
        </dl>
      </section>

      <section className="surface p-6">
        <h2 className="text-lg font-semibold">Password &amp; Security</h2>
        <p className="text-muted mt-2 text-sm">
          Manage your profile details and password from Edit Profile — everything happens right here in the app.
        </p>
        <Button className="mt-4" onClick={() => modalStore.getState().onOpen("EditProfile")}>
          <Pencil className="size-4" />
          Edit Profile
        </Button>
      </section>
    </div>
  );
}
