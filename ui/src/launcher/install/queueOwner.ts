import type { QueueRunner } from "./downloadQueueRunner";

/**
 * Hands the queue to the user who signed in. Downloads queued by another player are removed (a
 * running one is cancelled; partial files stay for a later download), so no one's download is
 * installed and recorded under someone else's account. Answers the queue's owner from now on.
 */
export function handQueueTo(runner: QueueRunner, ownerId: string | null, userId: string): string {
  if (ownerId !== null && ownerId !== userId) {
    // Waiting ones first, so that no removal of a running download starts the next one.
    const waitingFirst = [...runner.state.items].sort((a, b) => Number(a.status === "active") - Number(b.status === "active"));
    for (const item of waitingFirst) runner.dispatch({ type: "remove", gameId: item.gameId });
  }
  runner.reconcile();
  return userId;
}
