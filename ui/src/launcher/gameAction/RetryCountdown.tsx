import { RotateCcw } from "lucide-react";
import { useEffect, useState } from "react";
import { Button } from "../../core/ui/Button";

const SECOND = 1000;

/** While the host waits to try a failed transfer again: the seconds left and "Retry now". */
export function RetryCountdown({ retryAt, onRetryNow }: { retryAt: number; onRetryNow: () => void }) {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), SECOND);
    return () => clearInterval(timer);
  }, [retryAt]);
  const seconds = Math.max(0, Math.ceil((retryAt - now) / SECOND));
  return (
    <div className="flex items-center justify-between gap-2 text-sm" role="status">
      <span className="text-amber-700 dark:text-amber-300">Retrying in {seconds} s</span>
      <Button variant="secondary" size="sm" onClick={onRetryNow}>
        <RotateCcw className="size-4" />
        Retry now
      </Button>
    </div>
  );
}
