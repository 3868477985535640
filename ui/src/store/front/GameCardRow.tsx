import { Carousel } from "../carousel/Carousel";
import { StoreCard, StoreCardPlaceholder } from "../cards/StoreCard";
import type { StoreGame } from "../cards/storeGame";
import { useStoreWishlist } from "../cards/useStoreWishlist";

const PLACEHOLDERS = Array.from({ length: 5 }, (_, index) => ({ key: `placeholder-${index}` }));

interface GameCardRowProps {
  label: string;
  /** Undefined while loading: placeholders. */
  games: readonly StoreGame[] | undefined;
  ranked?: boolean;
}

/** A carousel of store cards, with placeholders while the games load. */
export function GameCardRow({ label, games, ranked = false }: GameCardRowProps) {
  const wishlist = useStoreWishlist();
  if (games === undefined) {
    return (
      <Carousel
        label={label}
        items={PLACEHOLDERS}
        itemKey={(item) => item.key}
        renderItem={() => <StoreCardPlaceholder />}
      />
    );
  }
  return (
    <Carousel
      label={label}
      items={games}
      itemKey={(game) => game._id}
      renderItem={(game, index) => <StoreCard game={game} wishlist={wishlist} rank={ranked ? index + 1 : undefined} />}
    />
  );
}
