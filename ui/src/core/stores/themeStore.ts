import { createPersistedStore } from "./persistedStore";

export type Theme = "light" | "system" | "dark";

interface ThemeState {
  theme: Theme;
  setTheme: (theme: Theme) => void;
}

export const THEME_KEY = "oru-theme";

export const themeStore = createPersistedStore<ThemeState, { theme: Theme }>(
  THEME_KEY,
  (set) => ({ theme: "system", setTheme: (theme) => set({ theme }) }),
  ({ theme }) => ({ theme }),
);
