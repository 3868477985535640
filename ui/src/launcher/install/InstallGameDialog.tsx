import { FolderOpen, HardDrive } from "lucide-react";
import { assetUrl } from "../../core/config/endpoints";
import { pickFolder } from "../../core/host/dialogs";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { installStore } from "../../core/stores/installStore";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { formatBytes } from "../format/formatters";
import { useInstallLocation } from "./useInstallLocation";

export interface InstallGameParams {
  title?: string;
  thumbnailUrl?: string;
  slug?: string;
  downloadSize?: number;
  installSize?: number;
  onConfirm?: (location: string) => void;
}

/** Where to install a game, with the drive's free space ("InstallGame"). */
export function InstallGameDialog() {
  const { title, thumbnailUrl, slug, downloadSize = 0, installSize = 0, onConfirm } =
    useModalParams<InstallGameParams & Record<string, unknown>>("InstallGame");
  const close = modalStore((state) => state.onClose);
  const { location, freeSpace, setLocation } = useInstallLocation();
  const notEnoughSpace = freeSpace !== null && freeSpace < installSize;
  const canInstall = Boolean(location) && !notEnoughSpace;

  const browse = async () => {
    try {
      const chosen = await pickFolder({ title: "Choose install location", defaultPath: location || undefined });
      if (chosen) setLocation(chosen);
    } catch (error) {
      console.error("Failed to open the folder picker:", error);
    }
  };

  const install = () => {
    if (!location) return;
    installStore.getState().setDefaultInstallRoot(location);
    onConfirm?.(location);
    close();
  };

  return (
    <Modal open onClose={close} title="Install" description={title || "This game"} className="max-w-lg">
      <div className="mt-5 flex gap-4">
        {thumbnailUrl && (
          <img src={assetUrl(thumbnailUrl)} alt="" className="h-24 w-18 shrink-0 rounded-lg object-cover" />
        )}
        <dl className="grid flex-1 grid-cols-2 gap-3 text-sm">
          <div>
            <dt className="text-muted">Download</dt>
            <dd className="font-medium">{formatBytes(downloadSize)}</dd>
          </div>
          <div>
            <dt className="text-muted">Space required</dt>
            <dd className="font-medium">{formatBytes(installSize)}</dd>
          </div>
        </dl>
      </div>

      <div className="mt-5">
        <label className="text-muted text-sm" htmlFor="install-location">
          Install location
        </label>
        <div className="mt-1 flex gap-2">
          <input
            id="install-location"
            readOnly
            value={location ?? "Resolving…"}
            className="h-10 min-w-0 flex-1 rounded-xl border border-zinc-300 bg-transparent px-3 text-sm dark:border-white/15"
          />
          <Button variant="outline" onClick={() => void browse()}>
            <FolderOpen className="size-4" />
            Browse
          </Button>
        </div>
        <p className="text-muted mt-2 flex flex-wrap justify-between gap-2 text-xs">
          <span>Installs to games/{slug || "this-game"}</span>
          {freeSpace !== null && (
            <span className="inline-flex items-center gap-1">
              <HardDrive className="size-3.5" />
              {formatBytes(freeSpace)} free
            </span>
          )}
        </p>
        {notEnoughSpace && (
          <p role="alert" className="mt-2 text-sm text-red-600 dark:text-red-400">
            Not enough free space on this drive. Choose another location.
          </p>
        )}
      </div>

      <div className="mt-6 flex justify-end gap-3">
        <Button variant="secondary" onClick={close}>
          Cancel
        </Button>
        <Button disabled={!canInstall} onClick={install}>
          Install
        </Button>
      </div>
    </Modal>
  );
}
