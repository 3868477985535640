import { useEffect, useRef, useState } from "react";

/**
 * The answer of `read`, run again whenever `key` changes. Each run carries a sequence number: only the
 * newest run's answer is applied and only it ends the loading flag; answers after unmount are dropped.
 */
export function useLatestRead<T>(read: () => Promise<T>, key: string, initial: T): { value: T; isLoading: boolean } {
  const [state, setState] = useState({ value: initial, isLoading: true });
  const sequence = useRef(0);
  const latestRead = useRef(read);
  const initialRef = useRef(initial);
  latestRead.current = read;

  useEffect(() => {
    const ticket = ++sequence.current;
    setState((previous) => ({ ...previous, isLoading: true }));
    const settle = (value: T) => ticket === sequence.current && setState({ value, isLoading: false });
    // The reads absorb their own failures; a rejection still ends the loading with nothing.
    latestRead.current().then(settle, () => settle(initialRef.current));
    return () => void ++sequence.current;
  }, [key]);

  return state;
}
