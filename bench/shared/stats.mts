// Figures taken from a run's samples.

/** The sample at percentile `p` (0-100), nearest rank below. */
export function percentile(samples: number[], p: number): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

export function summary(samples: number[]) {
  return { p50: percentile(samples, 50), p99: percentile(samples, 99), n: samples.length };
}

/** Calls per second of `run` kept going by `concurrency` callers at once for `seconds`. */
export async function concurrentPerSecond(run: () => Promise<unknown>, seconds: number, concurrency: number): Promise<number> {
  const until = performance.now() + seconds * 1000;
  let count = 0;
  await Promise.all(
    Array.from({ length: concurrency }, async () => {
      while (performance.now() < until) {
        await run();
        count++;
      }
    }),
  );
  return count / seconds;
}
