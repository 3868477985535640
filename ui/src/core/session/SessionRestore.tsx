import { useEffect } from "react";
import { restoreSession } from "./loadSession";

/** Loads the stored session once per page. */
export function SessionRestore() {
  useEffect(() => {
    void restoreSession();
  }, []);
  return null;
}
