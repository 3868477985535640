import { TokenTable } from "../../store/chain/TokenTable/TokenTable";
import { WalletCard } from "./WalletCard/WalletCard";

/** "/account/wallet": the linked wallet and its token balances. */
export function WalletPage() {
  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">
          My{" "}
          <span className="bg-gradient-to-r from-brand-500 to-fuchsia-500 bg-clip-text text-transparent">Wallet</span>
        </h1>
        <p className="text-muted mt-2">
          Manage the wallet linked to your account — copy your address, switch wallets, or disconnect.
        </p>
      </header>
      <WalletCard />
      <TokenTable />
    </div>
  );
}
