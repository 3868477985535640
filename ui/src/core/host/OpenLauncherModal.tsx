import { Download, MonitorSmartphone, Rocket } from "lucide-react";
import { modalStore } from "../modals/modalStore";
import { isMobileDevice } from "../platform/detectPlatform";
import { Button } from "../ui/Button";
import { Modal } from "../ui/Modal";
import { launcherDeepLink, launcherDownloadUrl } from "./launcherLinks";

/** Browser only: hands the page over to the desktop launcher, or offers to install it. */
export function OpenLauncherModal() {
  const close = modalStore((state) => state.onClose);
  const agent = navigator.userAgent;

  if (isMobileDevice(agent)) {
    return (
      <Modal
        open
        onClose={close}
        title="Desktop only"
        description="Talvo Games can only be launched on desktop. Visit this page on your Mac or Windows PC to play."
      >
        <MonitorSmartphone className="mx-auto mt-6 size-12 text-brand-500" />
        <Button className="mt-6 w-full" onClick={close}>
          Got it
        </Button>
        <p className="text-muted mt-4 text-center text-xs">Available for Mac and Windows.</p>
      </Modal>
    );
  }

  return (
    <Modal
      open
      onClose={close}
      title="Launch the game"
      description="Open the game in your launcher. Don’t have it yet? Install the launcher and we’ll set everything up."
    >
      <div className="mt-6 grid gap-3">
        <Button size="lg" onClick={() => window.location.assign(launcherDeepLink(window.location.origin))}>
          <Rocket className="size-5" />
          Open launcher
        </Button>
        <Button
          size="lg"
          variant="outline"
          onClick={() => window.open(launcherDownloadUrl(agent), "_blank", "noopener")}
        >
          <Download className="size-5" />
          Install launcher
        </Button>
      </div>
      <p className="text-muted mt-4 text-center text-xs">If nothing happens, install the launcher to continue.</p>
    </Modal>
  );
}
