import { QRCodeSVG } from "qrcode.react";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";

/** A code to scan with a phone, for the mobile versions of a game ("MobileQr"). */
export function MobileQrDialog() {
  const { label, url } = useModalParams<{ label: string; url: string }>("MobileQr");
  const close = modalStore((state) => state.onClose);
  if (!url) return null;
  return (
    <Modal
      open
      onClose={close}
      title={label || "Continue on your phone"}
      description={`Scan this code with your phone’s camera to open ${label || "the link"} on your mobile device.`}
    >
      <div className="mt-6 flex flex-col items-center gap-3">
        <div className="rounded-xl bg-white p-3">
          <QRCodeSVG value={url} size={208} marginSize={0} data-testid="mobile-qr-code" />
        </div>
        <p className="text-muted max-w-full text-center text-xs break-all">{url}</p>
      </div>
      <Button className="mt-6 w-full" onClick={close}>
        Done
      </Button>
      <p className="text-muted mt-3 text-center text-xs">Point your phone’s camera at the code above.</p>
    </Modal>
  );
}
