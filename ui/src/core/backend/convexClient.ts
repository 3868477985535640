import { ConvexReactClient } from "convex/react";
import { backendDeploymentUrl } from "../config/endpoints";

/** The one realtime connection to the backend, created at module load. */
export const convex = new ConvexReactClient(backendDeploymentUrl, {
  // The local platform and self-hosted deployments do not live on the hosted service's domain.
  skipConvexDeploymentUrlCheck: true,
});
