import { useThemeApplier } from "./useThemeApplier";

export function ThemeApplier() {
  useThemeApplier();
  return null;
}
