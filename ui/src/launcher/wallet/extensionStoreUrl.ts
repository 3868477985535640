import { networkConfig } from "../../store/chain/networkConfig";

/** The extension's page in the Chrome Web Store. */
export const extensionStoreUrl = () => `${networkConfig.talvoWalletUrl}${networkConfig.talvoWalletAddress}`;
