import { ConvexProviderWithAuth } from "convex/react";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import "./core/auth/authClient";
import { convex } from "./core/backend/convexClient";
import { startDeepLinkIntake } from "./core/host/deepLinks";
import { isNativeHost } from "./core/host/nativeHost";
import "./core/i18n/i18n";
import { installModalHistoryListener } from "./core/modals/modalStore";
import { useAccessTokenSource } from "./core/session/useAccessTokenSource";
import "./styles.css";

installModalHistoryListener();

// A failing intake is left to surface on its own; the page starts regardless.
if (isNativeHost()) void startDeepLinkIntake();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ConvexProviderWithAuth client={convex} useAuth={useAccessTokenSource}>
      <App />
    </ConvexProviderWithAuth>
  </StrictMode>,
);
