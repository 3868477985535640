import { useEffect } from "react";
import { themeStore } from "../stores/themeStore";

const DARK_QUERY = "(prefers-color-scheme: dark)";

/** Keeps the root element's `dark` class in step with the theme, following the system for "system". */
export function useThemeApplier(): void {
  const theme = themeStore((state) => state.theme);

  useEffect(() => {
    const root = document.documentElement;
    if (theme !== "system") {
      root.classList.toggle("dark", theme === "dark");
      return;
    }
    const query = window.matchMedia(DARK_QUERY);
    const follow = () => root.classList.toggle("dark", query.matches);
    follow();
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, [theme]);
}
