// Screens that belong to the launcher, community and store areas. Each feature replaces its entries here
// with the real screen.
import { PendingScreen } from "./PendingScreen";

export const DeveloperRequestScreen = () => <PendingScreen title="Developer Program" />;
export const DeveloperOverviewScreen = () => <PendingScreen title="Overview" />;
export const DeveloperGamesScreen = () => <PendingScreen title="Games" />;
export const DeveloperGameEditScreen = () => <PendingScreen title="Edit game" />;
export const DeveloperAddGameScreen = () => <PendingScreen title="Add game" />;
export const DashboardOverviewScreen = () => <PendingScreen title="Overview" />;
export const DashboardGamesScreen = () => <PendingScreen title="Games" />;
export const DashboardFeaturedScreen = () => <PendingScreen title="Featured" />;
export const DashboardPromotedScreen = () => <PendingScreen title="Promoted" />;
export const DashboardDevelopersScreen = () => <PendingScreen title="Developers" />;
export const DashboardReviewScreen = () => <PendingScreen title="Review" />;
