import { useQuery } from "convex/react";
import { Search } from "lucide-react";
import { useState } from "react";
import { api } from "../core/backend/api";
import { useSignedInArgs } from "../core/backend/useSignedInArgs";
import { useDebouncedValue } from "../community/landing/useDebouncedValue";
import { useFriendCalls } from "./friendCalls";
import type { UserSummary } from "./friendTypes";
import { ListRowButton } from "./ListRowButton";
import { ProfileLine } from "./ProfileLine";
import { SEARCH_BADGE } from "./searchDetailActions";
import { SearchUserDetail } from "./SearchUserDetail";

export const SEARCH_DELAY_MS = 400;
const MIN_SEARCH_LENGTH = 2;

/** The add-friends tab: find people by name or handle and act on one of them. */
export function AddFriendsSection() {
  const calls = useFriendCalls();
  const [input, setInput] = useState("");
  const searchQuery = useDebouncedValue(input.trim(), SEARCH_DELAY_MS);
  const searching = searchQuery.length >= MIN_SEARCH_LENGTH;
  const signedInArgs = useSignedInArgs({ searchQuery });
  const results = useQuery(api.friends.searchUsers, searching ? signedInArgs : "skip");
  const [chosen, setChosen] = useState<UserSummary | null>(null);

  // The detail follows the live result; once a settled list no longer holds the user it closes.
  const current = chosen && results ? (results.find((user) => user._id === chosen._id) ?? null) : chosen;
  if (chosen && results && current === null) setChosen(null);

  if (chosen && current) {
    return <SearchUserDetail key={current._id} user={current} calls={calls} onBack={() => setChosen(null)} />;
  }

  return (
    <div>
      <h2 className="mb-3 text-lg font-semibold">Add Friends</h2>
      <label className="relative block">
        <Search className="text-muted pointer-events-none absolute top-1/2 left-3 size-4 -translate-y-1/2" aria-hidden="true" />
        <input
          type="search"
          value={input}
          onChange={(event) => setInput(event.target.value)}
          placeholder="Search by name or @handle…"
          aria-label="Search by name or @handle…"
          className="h-10 w-full rounded-xl border border-zinc-300 bg-transparent pr-3 pl-9 text-sm dark:border-white/15"
        />
      </label>
      <div className="mt-3">
        {!searching ? (
          <p className="text-muted text-sm">Type at least 2 characters to search</p>
        ) : results === undefined ? (
          <p className="text-muted text-sm">Searching…</p>
        ) : results.length === 0 ? (
          <div className="text-center">
            <p className="text-sm font-medium">No users found</p>
            <p className="text-muted text-xs">Try a different name or @handle</p>
          </div>
        ) : (
          <ul className="space-y-1">
            {results.map((user) => (
              <li key={user._id}>
                <ListRowButton onClick={() => setChosen(user)}>
                  <ProfileLine user={user} trailing={<StatusBadge text={SEARCH_BADGE[user.relationship.status]} />} />
                </ListRowButton>
              </li>
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}

function StatusBadge({ text }: { text: string | null }) {
  if (text === null) return null;
  return (
    <span data-testid="relationship-badge" className="text-muted shrink-0 rounded-full bg-zinc-100 px-2 py-0.5 text-xs dark:bg-white/10">
      {text}
    </span>
  );
}
