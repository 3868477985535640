import { WifiOff } from "lucide-react";
import { useState } from "react";
import { backendDeploymentUrl, backendSiteUrl } from "../config/endpoints";
import { isNativeHost } from "../host/nativeHost";
import { Button } from "../ui/Button";
import { connectionStore, isOffline, offlineReasons } from "./connectionStore";
import { retryConnection } from "./useConnectionWatch";

export const OFFLINE_TITLE = "Offline — your installed games are ready to play";

/** One plain notice while the platform is out of reach; it goes away by itself when it answers again. */
export function OfflineBanner({ retry = retryConnection }: { retry?: () => Promise<void> }) {
  const backend = connectionStore((state) => state.backend);
  const signIn = connectionStore((state) => state.signIn);
  const [retrying, setRetrying] = useState(false);
  if (!isNativeHost() || !isOffline({ backend, signIn })) return null;
  const reasons = offlineReasons({ backend, signIn }, { backend: backendDeploymentUrl, signIn: backendSiteUrl });

  const tryAgain = () => {
    setRetrying(true);
    void retry().finally(() => setRetrying(false));
  };

  return (
    <div role="status" data-testid="offline-banner" className="mx-auto mt-4 max-w-7xl px-4">
      <div className="surface flex flex-wrap items-start gap-3 border border-amber-400/40 px-4 py-3">
        <WifiOff aria-hidden className="mt-0.5 size-5 shrink-0 text-amber-500" />
        <div className="min-w-0 flex-1">
          <p className="font-semibold">{OFFLINE_TITLE}</p>
          <details className="text-muted mt-1 text-sm">
            <summary className="cursor-pointer">Details</summary>
            {reasons.map((reason) => (
              <p key={reason} className="mt-1">
                {reason} Play time is kept on this computer and sent when the platform answers again.
              </p>
            ))}
          </details>
        </div>
        <Button variant="outline" size="sm" onClick={tryAgain} disabled={retrying}>
          Try again
        </Button>
      </div>
    </div>
  );
}
