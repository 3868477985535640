import { WalletCard } from "./WalletCard/WalletCard";

/** "/connect-wallet". */
export function ConnectWalletPage() {
  return (
    <div className="mx-auto max-w-2xl space-y-6 px-4 py-10">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">Wallet</h1>
        <p className="text-muted mt-2">Connect your wallet to manage your account and access your purchases.</p>
      </header>
      <WalletCard />
    </div>
  );
}
