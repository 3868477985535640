import { ExternalLink as ExternalIcon, MonitorX } from "lucide-react";
import { ExternalLink } from "../../core/host/ExternalLink";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { deviceName } from "../gameAction/deviceName";
import type { GamePlatforms } from "../gameAction/gameTypes";
import { supportedPlatforms } from "./supportedPlatforms";

const ROW = "flex items-center justify-between rounded-xl border border-zinc-200 px-4 py-2.5 text-sm dark:border-white/10";

/** Why an owned game offers nothing on this device, and where it does run ("DeviceNotSupported"). */
export function DeviceNotSupportedDialog() {
  const { platforms } = useModalParams<{ platforms: GamePlatforms }>("DeviceNotSupported");
  const close = modalStore((state) => state.onClose);
  const available = platforms ? supportedPlatforms(platforms) : [];
  const ending =
    available.length > 0
      ? ". Play it on one of the supported platforms below."
      : " yet. Check back soon — more platforms are on the way.";
  return (
    <Modal open onClose={close} title="Device not supported" description={`This game isn’t available on ${deviceName()}${ending}`}>
      <MonitorX className="mx-auto mt-5 size-10 text-zinc-400" aria-hidden />
      {available.length > 0 && (
        <section className="mt-5">
          <h3 className="text-muted mb-2 text-xs font-semibold tracking-wide uppercase">Available on</h3>
          <ul className="grid gap-2">
            {available.map(({ name, url }) => (
              <li key={name}>
                {url ? (
                  <ExternalLink href={url} className={`${ROW} hover:bg-zinc-50 dark:hover:bg-white/5`}>
                    {name}
                    <ExternalIcon className="size-4" />
                  </ExternalLink>
                ) : (
                  <span className={ROW}>{name}</span>
                )}
              </li>
            ))}
          </ul>
        </section>
      )}
      <Button className="mt-6 w-full" onClick={close}>
        Got it
      </Button>
      <p className="text-muted mt-3 text-center text-xs">Switch to a supported device to start playing.</p>
    </Modal>
  );
}
