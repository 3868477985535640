import { useMutation, useQuery } from "convex/react";
import { useCallback, useMemo } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import type { Id } from "../../core/backend/functionReferences";
import { openSignIn } from "../../core/auth/AuthProvider";
import { useSession } from "../../core/session/sessionStore";

export interface Ownership {
  isSignedIn: boolean;
  /** A signed-in user's owned games have not arrived yet. */
  isLoading: boolean;
  owns: (gameId: Id) => boolean;
  /** Adds a free game to the library; opens sign-in when nobody is signed in. */
  purchase: (gameId: Id) => Promise<void>;
}

export function useOwnership(): Ownership {
  const user = useSession((state) => state.user);
  const isSignedIn = user !== null;
  const ownedIds = useQuery(api.purchases.listMyOwnedIds, useSignedInArgs({}));
  const purchaseGame = useMutation(api.purchases.purchaseGame);

  const owned = useMemo(() => new Set(ownedIds ?? []), [ownedIds]);
  const owns = useCallback((gameId: Id) => owned.has(gameId), [owned]);
  const purchase = useCallback(
    async (gameId: Id) => {
      if (!isSignedIn) {
        openSignIn();
        return;
      }
      await purchaseGame({ gameId });
    },
    [isSignedIn, purchaseGame],
  );

  return { isSignedIn, isLoading: isSignedIn && ownedIds === undefined, owns, purchase };
}
