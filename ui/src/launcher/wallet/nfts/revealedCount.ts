// The owned-NFT grid arrives in one answer and is revealed 20 at a time as the user scrolls.
export const REVEAL_STEP = 20;

export const firstRevealed = (total: number) => Math.min(REVEAL_STEP, total);

export const revealMore = (shown: number, total: number) => Math.min(shown + REVEAL_STEP, total);
