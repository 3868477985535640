import { useEffect } from "react";
import { checkForUpdate } from "./updateCheck";

let started = false;

/** Runs the update check once per page, however often the application mounts. */
export function useUpdateCheck(): void {
  useEffect(() => {
    if (started) return;
    started = true;
    void checkForUpdate();
  }, []);
}
