import type { Id } from "../../core/backend/functionReferences";
import { Button } from "../../core/ui/Button";
import { useRemoveFromWishlist } from "./useRemoveFromWishlist";

export function RemoveButton({ gameId }: { gameId: Id }) {
  const { removing, remove } = useRemoveFromWishlist(gameId);
  return (
    <Button variant="outline" size="sm" disabled={removing} onClick={remove}>
      {removing ? "Removing…" : "Remove"}
    </Button>
  );
}
