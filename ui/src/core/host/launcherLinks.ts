import { backendSiteUrl } from "../config/endpoints";

/** The deep link that opens the desktop launcher, telling it where the browser came from. */
export function launcherDeepLink(origin: string): string {
  return `talvo://launch?return=${encodeURIComponent(origin)}`;
}

/** The launcher's download page for this computer. */
export function launcherDownloadUrl(agent: string, siteUrl: string = backendSiteUrl): string {
  const target = agent.toLowerCase().includes("mac") ? "mac" : "windows";
  return `${siteUrl.replace(/\/+$/, "")}/launcher/download/${target}`;
}
