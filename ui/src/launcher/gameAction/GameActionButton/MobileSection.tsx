import { Apple, Play as PlayStore, Smartphone } from "lucide-react";
import type { ReactNode } from "react";
import { ExternalLink } from "../../../core/host/ExternalLink";
import { isNativeHost } from "../../../core/host/nativeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { detectMobilePlatform } from "../../../core/platform/detectPlatform";
import { formatBytes } from "../../format/formatters";
import { buildDownloadUrl } from "../buildDownloadUrl";
import type { ActionGame } from "../gameTypes";

const ENTRY =
  "flex w-full items-center gap-3 rounded-xl border border-zinc-200 px-4 py-2.5 text-left text-sm hover:bg-zinc-50 dark:border-white/10 dark:hover:bg-white/5";

interface MobileEntry {
  label: string;
  url: string;
  icon: ReactNode;
  text: ReactNode;
}

function StoreText({ over, name }: { over: string; name: string }) {
  return (
    <span className="flex flex-col leading-tight">
      <span className="text-muted text-xs">{over}</span>
      <span className="font-semibold">{name}</span>
    </span>
  );
}

/** Mobile versions of the game: codes to scan inside the desktop app, direct links in a browser. */
export function MobileSection({ game }: { game: ActionGame }) {
  const onOpen = modalStore((state) => state.onOpen);
  const { androidBuild, platforms } = game;
  if (!androidBuild && !platforms.androidUrl && !platforms.iosUrl) return null;

  const insideHost = isNativeHost();
  const apk: MobileEntry | null = androidBuild
    ? {
        label: "APK download",
        url: buildDownloadUrl(androidBuild),
        icon: <Smartphone className="size-5" />,
        text: `Download APK · ${formatBytes(androidBuild.fileSize)}`,
      }
    : null;
  const stores: MobileEntry[] = [];
  if (platforms.androidUrl) {
    stores.push({
      label: "Google Play",
      url: platforms.androidUrl,
      icon: <PlayStore className="size-5" />,
      text: <StoreText over="Get it on" name="Google Play" />,
    });
  }
  if (platforms.iosUrl) {
    stores.push({
      label: "App Store",
      url: platforms.iosUrl,
      icon: <Apple className="size-5" />,
      text: <StoreText over="Download on" name="App Store" />,
    });
  }

  if (insideHost) {
    return (
      <div className="grid gap-2">
        {[apk, ...stores].filter((entry): entry is MobileEntry => entry !== null).map((entry) => (
          <button key={entry.label} type="button" className={ENTRY} onClick={() => onOpen("MobileQr", { label: entry.label, url: entry.url })}>
            {entry.icon}
            {entry.text}
          </button>
        ))}
      </div>
    );
  }

  // In a browser the APK is a direct download, offered only on an Android device.
  const showApk = apk !== null && detectMobilePlatform() === "android";
  if (!showApk && stores.length === 0) return null;
  return (
    <div className="grid gap-2">
      {showApk && (
        <a className={ENTRY} href={apk.url} download>
          {apk.icon}
          {apk.text}
        </a>
      )}
      {stores.map((entry) => (
        <ExternalLink key={entry.label} className={ENTRY} href={entry.url}>
          {entry.icon}
          {entry.text}
        </ExternalLink>
      ))}
    </div>
  );
}
