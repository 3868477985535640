/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_BACKEND_URL: string;
  readonly VITE_SITE_URL: string;
  readonly VITE_ASSET_BASE_URL: string;
  readonly VITE_POINTS_API_URL: string;
  readonly VITE_POINTS_API_KEY: string;
  readonly VITE_CHAIN_RPC_URL: string;
  readonly VITE_CHAIN_ID: string;
  readonly VITE_CHAIN_ADDRESSES: string;
  readonly VITE_TOURNAMENT_SITE_URL?: string;
  readonly VITE_MARKETPLACE_SITE_URL?: string;
  readonly VITE_POLICY_SITE_URL?: string;
  readonly VITE_SUPPORT_EMAIL?: string;
  readonly VITE_MARKETPLACE_API_URL?: string;
  readonly VITE_MARKETPLACE_API_TOKEN?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
