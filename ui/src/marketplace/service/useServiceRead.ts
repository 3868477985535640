// One service read per screen: a newer read aborts the previous one, and only the newest answer is
// applied. A read that was cancelled is never reported as a failure.
import { useCallback, useEffect, useRef, useState } from "react";

export type ReadState<T> =
  | { status: "loading"; data?: undefined; error?: undefined }
  | { status: "done"; data: T; error?: undefined }
  | { status: "failed"; data?: undefined; error: string };

/**
 * Runs `read` whenever `key` changes (null skips), and again on `retry()`. `read` gets the abort signal
 * of its own run.
 */
export function useServiceRead<T>(key: string | null, read: (signal: AbortSignal) => Promise<T>) {
  const [state, setState] = useState<ReadState<T>>({ status: "loading" });
  const [attempt, setAttempt] = useState(0);
  const sequence = useRef(0);
  const readRef = useRef(read);
  readRef.current = read;

  useEffect(() => {
    if (key === null) return;
    const mine = ++sequence.current;
    const controller = new AbortController();
    setState({ status: "loading" });
    readRef.current(controller.signal).then(
      (data) => {
        if (mine === sequence.current) setState({ status: "done", data });
      },
      (error: unknown) => {
        if (mine !== sequence.current || controller.signal.aborted) return;
        setState({ status: "failed", error: error instanceof Error ? error.message : String(error) });
      },
    );
    return () => controller.abort();
  }, [key, attempt]);

  const retry = useCallback(() => setAttempt((count) => count + 1), []);
  return { ...state, retry };
}
