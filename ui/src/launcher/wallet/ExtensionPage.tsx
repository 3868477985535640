import { CheckCircle2, Gamepad2, Puzzle, ShieldCheck, Zap } from "lucide-react";
import type { ReactNode } from "react";
import { isNativeHost } from "../../core/host/nativeHost";
import { openExternal } from "../../core/host/openExternal";
import { useWalletContext } from "../../core/providers/WalletProvider";
import { Button } from "../../core/ui/Button";
import { extensionStoreUrl } from "./extensionStoreUrl";
import { useExtensionPresence } from "./useExtensionPresence";

const FEATURES: { icon: ReactNode; title: string; text: string }[] = [
  {
    icon: <Zap className="size-5" />,
    title: "Instant Transactions",
    text: "Transfer and sell your NFTs directly from your browser in seconds.",
  },
  {
    icon: <ShieldCheck className="size-5" />,
    title: "Secure & Non-Custodial",
    text: "Your keys, your assets. We never hold or access your wallet.",
  },
  {
    icon: <Gamepad2 className="size-5" />,
    title: "Game Integration",
    text: "Interact with games and dApps on the Talvo ecosystem seamlessly.",
  },
];

/** "/extension": the Talvo Wallet browser extension. */
export function ExtensionPage() {
  return isNativeHost() ? <BrowserOnly /> : <ExtensionLanding />;
}

function BrowserOnly() {
  return (
    <div className="mx-auto max-w-xl px-4 py-16 text-center">
      <Puzzle className="text-brand-500 mx-auto size-12" />
      <h1 className="mt-4 text-2xl font-bold">Browser Only</h1>
      <p className="text-muted mt-3">
        The <strong className="text-zinc-900 dark:text-zinc-100">Talvo Wallet Extension</strong> is a Chrome browser
        extension and cannot be used in the launcher. Please install it from the Chrome Web Store in your browser.
      </p>
    </div>
  );
}

function ExtensionLanding() {
  const present = useExtensionPresence();
  const { walletExtensionId } = useWalletContext();
  return (
    <div className="mx-auto max-w-4xl space-y-10 px-4 py-12">
      <header className="text-center">
        <h1 className="text-4xl font-bold tracking-tight">
          Talvo Wallet{" "}
          <span className="bg-gradient-to-r from-brand-500 to-fuchsia-500 bg-clip-text text-transparent">Extension</span>
        </h1>
        <p className="text-muted mx-auto mt-3 max-w-2xl">
          The official browser extension for the Talvo ecosystem. Manage your assets, trade NFTs, and connect to games —
          all from your browser.
        </p>
      </header>

      {present ? (
        <div className="surface mx-auto flex max-w-md flex-col items-center gap-2 p-6 text-center">
          <CheckCircle2 className="size-8 text-emerald-500" />
          <p className="font-semibold">Talvo Wallet is installed and ready to use.</p>
          <p className="text-muted font-mono text-xs">v : {walletExtensionId}</p>
        </div>
      ) : (
        <>
          <div className="flex flex-col items-center gap-2">
            <Button size="lg" onClick={() => void openExternal(extensionStoreUrl())}>
              <Puzzle className="size-5" />
              Install Talvo Wallet Extension
            </Button>
            <p className="text-muted text-xs">Available for Chrome and Chromium-based browsers</p>
          </div>
          <ul className="grid gap-4 sm:grid-cols-3">
            {FEATURES.map(({ icon, title, text }) => (
              <li key={title} className="surface p-5">
                <span className="bg-brand-100 text-brand-700 dark:bg-brand-900/60 dark:text-brand-300 flex size-10 items-center justify-center rounded-full">
                  {icon}
                </span>
                <h2 className="mt-3 font-semibold">{title}</h2>
                <p className="text-muted mt-1 text-sm">{text}</p>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
