import { useEffect, useState } from "react";
import { invokeCommand, isNativeHost, listenHostEvent } from "./nativeHost";

interface HostStatusSource<T> {
  command: string;
  event: string;
  failureMessage: string;
  onEvent: (current: T | null, payload: T) => T;
}

/** A status record: asked for once, then kept live from its event; null until known and in a browser. */
export function useHostStatus<T>({ command, event, failureMessage, onEvent }: HostStatusSource<T>): T | null {
  const [record, setRecord] = useState<T | null>(null);

  useEffect(() => {
    if (!isNativeHost()) return;
    let active = true;
    let unlisten: (() => void) | undefined;

    invokeCommand<T>(command).then(
      (answer) => active && setRecord(answer),
      (error) => console.error(failureMessage, error),
    );
    listenHostEvent<T>(event, ({ payload }) => {
      if (active) setRecord((current) => onEvent(current, payload));
    }).then(
      (stop) => (active ? (unlisten = stop) : stop()),
      (error) => console.error(failureMessage, error),
    );

    return () => {
      active = false;
      unlisten?.();
    };
  }, [command, event, failureMessage, onEvent]);

  return record;
}
