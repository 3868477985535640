// Runs database work one unit at a time, in arrival order.
//
// Queries and mutations both pass through the gate, so a query never sees a
// half-done mutation and mutations never conflict: they simply take turns.
export class Gate {
  private tail: Promise<unknown> = Promise.resolve();

  run<T>(work: () => Promise<T>): Promise<T> {
    const result = this.tail.then(work);
    // The next unit waits for this one whether it succeeds or fails.
    this.tail = result.then(
      () => undefined,
      () => undefined,
    );
    return result;
  }
}
