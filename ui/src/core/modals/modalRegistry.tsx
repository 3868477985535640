// Which view each dialog name shows. Names without an entry show nothing (but still lock scrolling).
import type { ComponentType } from "react";
import { EditProfileDialog } from "../account/EditProfile/EditProfileDialog";
import { AuthModal } from "../auth/AuthModal/AuthModal";
import { OpenLauncherModal } from "../host/OpenLauncherModal";
import { DeviceNotSupportedDialog } from "../../launcher/dialogs/DeviceNotSupportedDialog";
import { MobileQrDialog } from "../../launcher/dialogs/MobileQrDialog";
import { InstallGameDialog } from "../../launcher/install/InstallGameDialog";
import { ConnectWalletDialog } from "../../launcher/wallet/ConnectWalletDialog/ConnectWalletDialog";
import { ExtensionInstallDialog } from "../../launcher/wallet/ExtensionInstallDialog";
import { WalletSetupDialog } from "../../launcher/wallet/WalletSetupDialog/WalletSetupDialog";
import { SendTokenDialog } from "../../store/chain/SendToken/SendTokenDialog";
import { TxConfirmDialog } from "../../store/chain/TxConfirm/TxConfirmDialog";
import { PurchaseGameDialog } from "../../store/purchase/PurchaseGame/PurchaseGameDialog";
import { PurchaseWithTalvoDialog } from "../../store/purchase/PurchaseWithTalvo/PurchaseWithTalvoDialog";
import type { ModalName } from "./modalNames";
import { NotificationSettingsModal, PreferencesModal } from "./views/ComingSoonModals";
import { ContactModal } from "./views/ContactModal";
import { LoginRequiredModal } from "./views/LoginRequiredModal";
import { PolicyModal } from "./views/PolicyModal";

/** Rendered only while their name is open. */
export const MODAL_VIEWS: Partial<Record<ModalName, ComponentType>> = {
  OpenLauncher: OpenLauncherModal,
  LoginRequired: LoginRequiredModal,
  Privacy: () => <PolicyModal policy="Privacy" />,
  Terms: () => <PolicyModal policy="Terms" />,
  Contact: ContactModal,
  DeviceNotSupported: DeviceNotSupportedDialog,
  InstallGame: InstallGameDialog,
  MobileQr: MobileQrDialog,
  ConnectWallet: ConnectWalletDialog,
  WalletSetup: WalletSetupDialog,
  ExtensionInstall: ExtensionInstallDialog,
  SendToken: SendTokenDialog,
  TxConfirm: TxConfirmDialog,
  PurchaseGame: PurchaseGameDialog,
  PurchaseWithTalvo: PurchaseWithTalvoDialog,
};

/** Always mounted and told whether they are open, so that they can animate closed. */
export const PERSISTENT_MODAL_VIEWS: Partial<Record<ModalName, ComponentType<{ open: boolean }>>> = {
  Auth: AuthModal,
  EditProfile: EditProfileDialog,
  NotificationSettings: NotificationSettingsModal,
  Preferences: PreferencesModal,
};
