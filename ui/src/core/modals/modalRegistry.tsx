// Which view each dialog name shows. Names without an entry show nothing (but still lock scrolling).
import type { ComponentType } from "react";
import { lazyScreen } from "../routes/lazyScreen";
import { lazyPersistentView } from "./lazyPersistentView";
import type { ModalName } from "./modalNames";
import { NotificationSettingsModal } from "./views/ComingSoonModals";

// Dialogs shown only while open are loaded from their own chunks the first time they open.
const OpenLauncherModal = lazyScreen(() => import("../host/OpenLauncherModal"), "OpenLauncherModal");
const DeviceNotSupportedDialog = lazyScreen(() => import("../../launcher/dialogs/DeviceNotSupportedDialog"), "DeviceNotSupportedDialog");
const MobileQrDialog = lazyScreen(() => import("../../launcher/dialogs/MobileQrDialog"), "MobileQrDialog");
const InstallGameDialog = lazyScreen(() => import("../../launcher/install/InstallGameDialog"), "InstallGameDialog");
const ConnectWalletDialog = lazyScreen(() => import("../../launcher/wallet/ConnectWalletDialog/ConnectWalletDialog"), "ConnectWalletDialog");
const ExtensionInstallDialog = lazyScreen(() => import("../../launcher/wallet/ExtensionInstallDialog"), "ExtensionInstallDialog");
const WalletSetupDialog = lazyScreen(() => import("../../launcher/wallet/WalletSetupDialog/WalletSetupDialog"), "WalletSetupDialog");
const SendTokenDialog = lazyScreen(() => import("../../store/chain/SendToken/SendTokenDialog"), "SendTokenDialog");
const TxConfirmDialog = lazyScreen(() => import("../../store/chain/TxConfirm/TxConfirmDialog"), "TxConfirmDialog");
const PurchaseGameDialog = lazyScreen(() => import("../../store/purchase/PurchaseGame/PurchaseGameDialog"), "PurchaseGameDialog");
const PurchaseWithTalvoDialog = lazyScreen(() => import("../../store/purchase/PurchaseWithTalvo/PurchaseWithTalvoDialog"), "PurchaseWithTalvoDialog");
const NftBidModal = lazyScreen(() => import("../../marketplace/modals/NftBidModal"), "NftBidModal");
const NftSaleCancelModal = lazyScreen(() => import("../../marketplace/modals/NftSaleCancelModal"), "NftSaleCancelModal");
const NftClaimSuccessBidModal = lazyScreen(() => import("../../marketplace/modals/NftClaimSuccessBidModal"), "NftClaimSuccessBidModal");
const NftWithdrawBidModal = lazyScreen(() => import("../../marketplace/modals/NftWithdrawBidModal"), "NftWithdrawBidModal");
const NftSalePostModal = lazyScreen(() => import("../../marketplace/modals/NftSalePostModal"), "NftSalePostModal");
const NftTransferModal = lazyScreen(() => import("../../marketplace/modals/NftTransferModal"), "NftTransferModal");
const NftSwitchPlayModal = lazyScreen(() => import("../../marketplace/modals/NftSwitchPlayModal"), "NftSwitchPlayModal");
const ContactModal = lazyScreen(() => import("./views/ContactModal"), "ContactModal");
const LoginRequiredModal = lazyScreen(() => import("./views/LoginRequiredModal"), "LoginRequiredModal");
const PolicyModal = lazyScreen(() => import("./views/PolicyModal"), "PolicyModal");
const CreatePostModal = lazyScreen(() => import("../../community/composer/CreatePostModal"), "CreatePostModal");
const JoinClubModal = lazyScreen(() => import("../../community/join/JoinClubModal"), "JoinClubModal");
const PostDetailModal = lazyScreen(() => import("../../community/postDetail/PostDetailModal"), "PostDetailModal");
const AuthorInfoModal = lazyScreen(() => import("../../community/authorInfo/AuthorInfoModal"), "AuthorInfoModal");
const DeveloperRequestModal = lazyScreen(() => import("../../developer/request/DeveloperRequestModal"), "DeveloperRequestModal");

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
  NFTBid: NftBidModal,
  NFTSaleCancel: NftSaleCancelModal,
  NFTClaimSuccessBid: NftClaimSuccessBidModal,
  NFTWithdrawBid: NftWithdrawBidModal,
  NFTSalePost: NftSalePostModal,
  NFTTransfer: NftTransferModal,
  NFTSwitchPlay: NftSwitchPlayModal,
  CreatePostModal: CreatePostModal,
  DeveloperRequest: DeveloperRequestModal,
  JoinClub: JoinClubModal,
  PostDetail: PostDetailModal,
  AuthorInfo: AuthorInfoModal,
};

// The dialogs below stay mounted once shown; their forms (and the form libraries) load on first open.
const AuthModal = lazyPersistentView(() => import("../auth/AuthModal/AuthModal"), "AuthModal");
const EditProfileDialog = lazyPersistentView(() => import("../account/EditProfile/EditProfileDialog"), "EditProfileDialog");
const PreferencesModal = lazyPersistentView(() => import("../../launcher/settings/PreferencesModal"), "PreferencesModal");
const CommunicationPanelSlot = lazyPersistentView(() => import("../../chat/panel/CommunicationPanelSlot"), "CommunicationPanelSlot");

/** Always mounted and told whether they are open, so that they can animate closed. */
export const PERSISTENT_MODAL_VIEWS: Partial<Record<ModalName, ComponentType<{ open: boolean }>>> = {
  Auth: AuthModal,
  EditProfile: EditProfileDialog,
  NotificationSettings: NotificationSettingsModal,
  Preferences: PreferencesModal,
  CommunicationPanel: CommunicationPanelSlot,
};
