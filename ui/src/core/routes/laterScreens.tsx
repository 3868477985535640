// Screens that belong to the launcher, community and store areas. Each feature replaces its entries here
// with the real screen.
import { PendingScreen } from "./PendingScreen";

export const DeveloperRequestScreen = () => <PendingScreen title="Developer Program" />;
export const DeveloperOverviewScreen = () => <PendingScreen title="Overview" />;
export const DeveloperGamesScreen = () => <PendingScreen title="Games" />;
export const DeveloperGameEditScreen = () => <PendingScreen title="Edit game" />;
export const DeveloperAddGameScreen = () => <PendingScreen title="Add game" />;
