import { LogIn } from "lucide-react";
import { openSignIn } from "../../auth/AuthProvider";
import { Button } from "../../ui/Button";
import { Modal } from "../../ui/Modal";
import { modalStore } from "../modalStore";
import { useModalParams } from "../useModal";

export function LoginRequiredModal() {
  const { message } = useModalParams<{ message: string }>("LoginRequired");
  const close = modalStore((state) => state.onClose);
  return (
    <Modal
      open
      onClose={close}
      title="Sign in required"
      description={message || "Sign in to your Talvo account to continue."}
    >
      <div className="mt-6 flex justify-end gap-3">
        <Button variant="secondary" onClick={close}>
          Cancel
        </Button>
        <Button
          onClick={() => {
            close();
            openSignIn();
          }}
        >
          <LogIn className="size-4" />
          Sign In
        </Button>
      </div>
    </Modal>
  );
}
