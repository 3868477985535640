export type Palette = readonly [string, string, string];

export const DARK_PALETTE: Palette = ["#49266a", "#040012", "#4f1f7e"];
export const LIGHT_PALETTE: Palette = ["#ede9fe", "#ffffff", "#a78bfa"];

/** "#rrggbb" → [r, g, b] in 0..1, as the shader takes colours. */
export function hexToRgb(hex: string): [number, number, number] {
  const value = Number.parseInt(hex.replace("#", ""), 16);
  return [((value >> 16) & 255) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255];
}

export function paletteFor(dark: boolean): Palette {
  return dark ? DARK_PALETTE : LIGHT_PALETTE;
}
