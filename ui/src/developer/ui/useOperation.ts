import { useState } from "react";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";

/** One operation a control starts: busy while it runs, and the failure's text (or the fallback) after. */
export function useOperation() {
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const run = async (work: () => Promise<unknown>, fallback: string) => {
    setBusy(true);
    setFailure(null);
    try {
      await work();
    } catch (error) {
      setFailure(failureText(error, fallback));
    } finally {
      setBusy(false);
    }
  };
  return { busy, failure, run };
}
