import { Suspense } from "react";
import { BrowserRouter } from "react-router";
import { AccountProvider } from "./core/account/AccountProvider";
import { applyProfileChanges, uploadProfileImage } from "./core/account/profileCallbacks";
import { AuthProvider, openSignIn } from "./core/auth/AuthProvider";
import { ColorFieldBackground } from "./core/background/ColorFieldBackground";
import { convex } from "./core/backend/convexClient";
import { backendSiteUrl } from "./core/config/endpoints";
import { walletExtensionId } from "./core/config/environment";
import { OfflineBanner } from "./core/connection/OfflineBanner";
import { useConnectionWatch } from "./core/connection/useConnectionWatch";
import { openExternal } from "./core/host/openExternal";
import { useUpdateCheck } from "./core/host/useUpdateCheck";
import { Footer } from "./core/layout/Footer";
import { Header } from "./core/layout/Header";
import { ModalHost } from "./core/modals/ModalHost";
import { CommunicationProvider } from "./core/providers/CommunicationProvider";
import { WalletProvider } from "./core/providers/WalletProvider";
import { AppRoutes } from "./core/routes/AppRoutes";
import { ScrollToTop } from "./core/routes/ScrollToTop";
import { completeSignIn } from "./core/session/completeSignIn";
import { SessionRestore } from "./core/session/SessionRestore";
import { sessionStore } from "./core/session/sessionStore";
import { ThemeApplier } from "./core/theme/ThemeApplier";
import { useDownloadQueue } from "./launcher/install/useDownloadQueue";
import { useOfflineLibrary } from "./launcher/library/useOfflineLibrary";
import { usePlaySessionRecorder } from "./launcher/play/playSessionRecorder";
import { useDownloadLimitAtStartup } from "./launcher/settings/useDownloadLimitAtStartup";

const updateWalletAddress = (address: string | null) => sessionStore.getState().updateWalletAddress(address);

export function App() {
  const user = sessionStore((state) => state.user);
  useUpdateCheck();
  useConnectionWatch();
  useOfflineLibrary();
  usePlaySessionRecorder();
  useDownloadQueue();
  useDownloadLimitAtStartup();

  return (
    <BrowserRouter>
      <AuthProvider client={convex} authBaseUrl={backendSiteUrl} openExternal={openExternal} onAuthComplete={completeSignIn}>
        <WalletProvider
          isSignedIn={user !== null}
          client={convex}
          walletExtensionId={walletExtensionId}
          requireSignIn={openSignIn}
          onWalletAddressChange={updateWalletAddress}
        >
          <CommunicationProvider currentUser={user} client={convex} clubIcon="/assets/grovehall.webp">
            <AccountProvider
              user={user}
              client={convex}
              uploadImage={uploadProfileImage}
              onProfileChanged={applyProfileChanges}
            >
              <ScrollToTop />
              <SessionRestore />
              <ThemeApplier />
              <ColorFieldBackground />
              <Header />
              <OfflineBanner />
              <main className="min-h-[calc(100vh-36.5rem)]">
                {/* Navigation keeps the current screen until the next one's chunk has come; only a first load waits here. */}
                <Suspense fallback={null}>
                  <AppRoutes />
                </Suspense>
              </main>
              <Footer />
              <ModalHost />
            </AccountProvider>
          </CommunicationProvider>
        </WalletProvider>
      </AuthProvider>
    </BrowserRouter>
  );
}
