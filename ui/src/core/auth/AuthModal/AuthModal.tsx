import { useState } from "react";
import { modalStore, type ModalParams } from "../../modals/modalStore";
import { Modal } from "../../ui/Modal";
import { AUTH_VIEWS, type AuthNavigation, type AuthView } from "./authViews";
import { ChangePasswordView } from "./ChangePasswordView";
import { ForgotView } from "./ForgotView";
import { SignInView } from "./SignInView";
import { SignUpView } from "./SignUpView";
import { VerifyView } from "./VerifyView";

const VIEWS: Record<AuthView, (navigation: AuthNavigation) => React.JSX.Element> = {
  signin: SignInView,
  signup: SignUpView,
  verify: VerifyView,
  forgot: ForgotView,
  change: ChangePasswordView,
};

const requestedView = (view: unknown): AuthView =>
  AUTH_VIEWS.includes(view as AuthView) ? (view as AuthView) : "signin";

/** Sign-in, sign-up, e-mail verification, password reset and change, in one dialog. */
export function AuthModal({ open }: { open: boolean }) {
  const modalState = modalStore((state) => state.modalState);
  const onClose = modalStore((state) => state.onClose);
  const [screen, setScreen] = useState<{ view: AuthView; email: string; visit: number }>({
    view: "signin",
    email: "",
    visit: 0,
  });

  // Every opening starts at the requested view with no remembered e-mail.
  const params = open ? modalState?.params : undefined;
  const [openedWith, setOpenedWith] = useState<ModalParams | undefined>(undefined);
  if (params !== openedWith) {
    setOpenedWith(params);
    if (params) setScreen((current) => ({ view: requestedView(params.view), email: "", visit: current.visit + 1 }));
  }

  const navigation: AuthNavigation = {
    email: screen.email,
    goTo: (view, options) =>
      setScreen((current) => ({ view, email: options?.email ?? current.email, visit: current.visit + 1 })),
    close: onClose,
  };
  const View = VIEWS[screen.view];

  return (
    <Modal open={open} onClose={onClose}>
      <View key={screen.visit} {...navigation} />
    </Modal>
  );
}
