// Fixed endpoints of the platform. They are build settings (see ui/README.md); the defaults point at
// the local platform.

/** The backend's realtime endpoint; the backend client connects here once, at module load. */
export const backendDeploymentUrl = import.meta.env.VITE_BACKEND_URL;

/** The backend's HTTP endpoint: authentication, the access-token exchange and the launcher download page. */
export const backendSiteUrl = import.meta.env.VITE_SITE_URL;

/** The content store's public address for uploaded objects. */
export const assetBaseUrl = import.meta.env.VITE_ASSET_BASE_URL;

export const tournamentSiteUrl = import.meta.env.VITE_TOURNAMENT_SITE_URL || "https://tournament.talvo.gg";

export const marketplaceSiteUrl = import.meta.env.VITE_MARKETPLACE_SITE_URL || "https://market.talvo.gg";

/** The authentication site that hosts the privacy policy and terms pages. */
export const policySiteUrl = import.meta.env.VITE_POLICY_SITE_URL || "https://talvo.gg";

export const supportEmail = import.meta.env.VITE_SUPPORT_EMAIL || "support@talvo.gg";

/** The public address of a stored upload: the base without trailing slashes, "/", then the key. */
export function assetUrl(key: string, base: string = assetBaseUrl): string {
  return `${base.replace(/\/+$/, "")}/${key}`;
}
