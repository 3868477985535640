// Store artwork drawn by code: every image of the demo catalogue is an SVG made here from the game's
// title, palette and motif, so the catalogue carries no third-party images.

export type Motif = "stars" | "peaks" | "waves" | "grid" | "forest" | "city" | "orbits" | "runes";

export interface ArtStyle {
  title: string;
  /** Base hue of the palette, 0–359. */
  hue: number;
  motif: Motif;
}

export interface Image {
  svg: string;
  width: number;
  height: number;
}

/** A small deterministic generator, so a game's artwork is the same on every machine. */
function random(seedText: string): () => number {
  let state = 2166136261;
  for (const char of seedText) state = Math.imul(state ^ char.charCodeAt(0), 16777619);
  return () => {
    state = Math.imul(state ^ (state >>> 15), 2246822507);
    state = Math.imul(state ^ (state >>> 13), 3266489909);
    state ^= state >>> 16;
    return (state >>> 0) / 4294967296;
  };
}

function escapeXml(text: string): string {
  return text.replace(/[<>&"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

const hsl = (hue: number, saturation: number, lightness: number, alpha = 1) =>
  `hsla(${Math.round(((hue % 360) + 360) % 360)}, ${saturation}%, ${lightness}%, ${alpha})`;

const fixed = (value: number) => value.toFixed(1);

/** The motif's shapes over a width × height canvas. */
function motifShapes(style: ArtStyle, width: number, height: number, seed: string): string {
  const next = random(`${style.title}/${seed}`);
  const { hue } = style;
  const shapes: string[] = [];
  const count = (base: number) => Math.round(base * (width * height) / (360 * 480));
  switch (style.motif) {
    case "stars":
      for (let i = 0; i < count(70); i++) {
        shapes.push(
          `<circle cx="${fixed(next() * width)}" cy="${fixed(next() * height * 0.8)}" r="${fixed(0.6 + next() * 2.2)}" fill="${hsl(hue + 40, 90, 92, 0.5 + next() * 0.5)}"/>`,
        );
      }
      for (let i = 0; i < 4; i++) {
        const x = next() * width;
        const y = next() * height * 0.5;
        shapes.push(
          `<line x1="${fixed(x)}" y1="${fixed(y)}" x2="${fixed(x - 60 - next() * 80)}" y2="${fixed(y + 40 + next() * 60)}" stroke="${hsl(hue + 60, 100, 90, 0.7)}" stroke-width="2" stroke-linecap="round"/>`,
        );
      }
      break;
    case "peaks":
      for (let layer = 0; layer < 3; layer++) {
        const base = height * (0.55 + layer * 0.13);
        let points = `0,${height} `;
        for (let x = 0; x <= width; x += width / 8) {
          points += `${fixed(x)},${fixed(base - next() * height * 0.22)} `;
        }
        points += `${width},${height}`;
        shapes.push(`<polygon points="${points}" fill="${hsl(hue + layer * 12, 45, 22 - layer * 5, 0.9)}"/>`);
      }
      break;
    case "waves":
      for (let layer = 0; layer < 5; layer++) {
        const y = height * (0.5 + layer * 0.1);
        const amplitude = 12 + next() * 18;
        let path = `M0 ${fixed(y)}`;
        for (let x = 0; x <= width; x += width / 6) {
          path += ` Q ${fixed(x + width / 12)} ${fixed(y - amplitude)} ${fixed(x + width / 6)} ${fixed(y)}`;
        }
        path += ` V ${height} H 0 Z`;
        shapes.push(`<path d="${path}" fill="${hsl(hue + 180 + layer * 8, 60, 35 - layer * 4, 0.55)}"/>`);
      }
      break;
    case "grid": {
      const horizon = height * 0.55;
      for (let i = -12; i <= 12; i++) {
        shapes.push(
          `<line x1="${fixed(width / 2 + i * width * 0.02)}" y1="${fixed(horizon)}" x2="${fixed(width / 2 + i * width * 0.25)}" y2="${height}" stroke="${hsl(hue + 300, 100, 65, 0.6)}" stroke-width="1.5"/>`,
        );
      }
      for (let i = 1; i < 10; i++) {
        const y = horizon + (height - horizon) * (i / 10) ** 1.8;
        shapes.push(
          `<line x1="0" y1="${fixed(y)}" x2="${width}" y2="${fixed(y)}" stroke="${hsl(hue + 300, 100, 65, 0.5)}" stroke-width="1.5"/>`,
        );
      }
      shapes.push(
        `<circle cx="${width / 2}" cy="${fixed(horizon)}" r="${fixed(Math.min(width, height) * 0.18)}" fill="${hsl(hue + 20, 100, 60, 0.85)}"/>`,
      );
      break;
    }
    case "forest":
      for (let i = 0; i < count(26); i++) {
        const x = next() * width;
        const base = height * (0.6 + next() * 0.4);
        const tall = height * (0.15 + next() * 0.25);
        shapes.push(
          `<polygon points="${fixed(x)},${fixed(base - tall)} ${fixed(x - tall * 0.28)},${fixed(base)} ${fixed(x + tall * 0.28)},${fixed(base)}" fill="${hsl(hue + 100, 40, 12 + next() * 14, 0.95)}"/>`,
        );
      }
      break;
    case "city":
      for (let x = 0; x < width; ) {
        const w = 18 + next() * 50;
        const h = height * (0.15 + next() * 0.4);
        shapes.push(
          `<rect x="${fixed(x)}" y="${fixed(height - h)}" width="${fixed(w)}" height="${fixed(h)}" fill="${hsl(hue + 220, 30, 10 + next() * 10)}"/>`,
        );
        for (let wy = height - h + 8; wy < height - 8; wy += 14) {
          if (next() < 0.45) {
            shapes.push(
              `<rect x="${fixed(x + 4 + next() * (w - 12))}" y="${fixed(wy)}" width="5" height="7" fill="${hsl(hue + 50, 100, 70, 0.8)}"/>`,
            );
          }
        }
        x += w + 2;
      }
      break;
    case "orbits": {
      const cx = width * (0.35 + next() * 0.3);
      const cy = height * 0.42;
      shapes.push(`<circle cx="${fixed(cx)}" cy="${fixed(cy)}" r="${fixed(width * 0.09)}" fill="${hsl(hue + 30, 90, 60)}"/>`);
      for (let ring = 1; ring <= 4; ring++) {
        const rx = width * 0.12 * ring + 20;
        shapes.push(
          `<ellipse cx="${fixed(cx)}" cy="${fixed(cy)}" rx="${fixed(rx)}" ry="${fixed(rx * 0.35)}" fill="none" stroke="${hsl(hue + 200, 80, 80, 0.5)}" stroke-width="1.5"/>`,
        );
        const angle = next() * Math.PI * 2;
        shapes.push(
          `<circle cx="${fixed(cx + Math.cos(angle) * rx)}" cy="${fixed(cy + Math.sin(angle) * rx * 0.35)}" r="${fixed(4 + next() * 8)}" fill="${hsl(hue + ring * 50, 70, 65)}"/>`,
        );
      }
      break;
    }
    case "runes":
      for (let i = 0; i < count(18); i++) {
        const x = next() * width;
        const y = next() * height * 0.85;
        const size = 14 + next() * 26;
        shapes.push(
          `<g transform="translate(${fixed(x)} ${fixed(y)}) rotate(${fixed(next() * 360)})" stroke="${hsl(hue + 50, 90, 70, 0.55)}" stroke-width="2" fill="none"><path d="M0 ${fixed(-size)} L${fixed(size * 0.6)} 0 L0 ${fixed(size)} L${fixed(-size * 0.6)} 0 Z M0 ${fixed(-size)} V ${fixed(size)}"/></g>`,
        );
      }
      break;
  }
  return shapes.join("");
}

function background(style: ArtStyle, width: number, height: number, id: string): string {
  return (
    `<defs><linearGradient id="${id}" x1="0" y1="0" x2="0.4" y2="1">` +
    `<stop offset="0" stop-color="${hsl(style.hue, 65, 18)}"/>` +
    `<stop offset="0.6" stop-color="${hsl(style.hue + 35, 70, 32)}"/>` +
    `<stop offset="1" stop-color="${hsl(style.hue + 70, 75, 48)}"/>` +
    `</linearGradient></defs><rect width="${width}" height="${height}" fill="url(#${id})"/>`
  );
}

/** Splits a title into at most `maxLines` lines of about `perLine` characters. */
function titleLines(title: string, perLine: number, maxLines: number): string[] {
  const lines: string[] = [];
  for (const word of title.split(/\s+/)) {
    const last = lines[lines.length - 1];
    if (last !== undefined && (last + " " + word).length <= perLine) lines[lines.length - 1] = `${last} ${word}`;
    else lines.push(word);
  }
  return lines.length <= maxLines ? lines : [...lines.slice(0, maxLines - 1), lines.slice(maxLines - 1).join(" ")];
}

function titleText(style: ArtStyle, x: number, bottom: number, fontSize: number, perLine: number, anchor = "start") {
  const lines = titleLines(style.title.toUpperCase(), perLine, 3);
  const top = bottom - (lines.length - 1) * fontSize * 1.05;
  return lines
    .map(
      (line, index) =>
        `<text x="${x}" y="${fixed(top + index * fontSize * 1.05)}" text-anchor="${anchor}" font-family="'DejaVu Sans', Verdana, sans-serif" font-weight="800" font-size="${fontSize}" letter-spacing="1" fill="#ffffff" stroke="${hsl(style.hue, 70, 12, 0.6)}" stroke-width="${fixed(fontSize / 18)}" paint-order="stroke">${escapeXml(line)}</text>`,
    )
    .join("");
}

const svg = (width: number, height: number, body: string) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">${body}</svg>\n`;

/** Portrait store card, 360 × 480. */
export function thumbnail(style: ArtStyle): Image {
  const [width, height] = [360, 480];
  const shade =
    `<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${hsl(style.hue, 60, 8, 0)}"/>` +
    `<stop offset="1" stop-color="${hsl(style.hue, 60, 8, 0.8)}"/></linearGradient></defs>` +
    `<rect y="${height * 0.5}" width="${width}" height="${height * 0.5}" fill="url(#shade)"/>`;
  const body =
    background(style, width, height, "bg") +
    motifShapes(style, width, height, "thumbnail") +
    shade +
    titleText(style, 24, height - 36, 34, 14);
  return { svg: svg(width, height, body), width, height };
}

/** Landscape hero for promoted rows and the game page, 854 × 480. */
export function banner(style: ArtStyle): Image {
  const [width, height] = [854, 480];
  const body =
    background(style, width, height, "bg") +
    motifShapes(style, width, height, "banner") +
    `<defs><linearGradient id="shade"><stop offset="0" stop-color="${hsl(style.hue, 60, 8, 0.75)}"/>` +
    `<stop offset="1" stop-color="${hsl(style.hue, 60, 8, 0)}"/></linearGradient></defs>` +
    `<rect width="${width * 0.7}" height="${height}" fill="url(#shade)"/>` +
    titleText(style, 40, height - 60, 48, 16);
  return { svg: svg(width, height, body), width, height };
}

/** Transparent logo for the game page's side panel, 600 × 200. */
export function logo(style: ArtStyle): Image {
  const [width, height] = [600, 200];
  const body =
    `<circle cx="70" cy="100" r="52" fill="none" stroke="${hsl(style.hue + 40, 90, 65)}" stroke-width="10"/>` +
    `<circle cx="70" cy="100" r="22" fill="${hsl(style.hue + 70, 90, 60)}"/>` +
    titleText(style, 145, 118, 40, 18).replace(/fill="#ffffff"/g, `fill="${hsl(style.hue + 40, 90, 80)}"`);
  return { svg: svg(width, height, body), width, height };
}

/** An in-game view for the gallery, 1280 × 720, with a made-up heads-up display. */
export function screenshot(style: ArtStyle, index: number): Image {
  const [width, height] = [1280, 720];
  const next = random(`${style.title}/hud/${index}`);
  const hud =
    `<rect x="32" y="32" width="${fixed(180 + next() * 120)}" height="18" rx="9" fill="${hsl(style.hue + 120, 80, 55, 0.85)}"/>` +
    `<rect x="32" y="60" width="${fixed(120 + next() * 100)}" height="12" rx="6" fill="${hsl(style.hue + 200, 80, 60, 0.8)}"/>` +
    `<circle cx="${width - 90}" cy="90" r="56" fill="${hsl(style.hue, 40, 10, 0.6)}" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"/>` +
    `<text x="${width - 40}" y="${height - 40}" text-anchor="end" font-family="'DejaVu Sans', Verdana, sans-serif" font-size="22" fill="#ffffff" fill-opacity="0.75">${escapeXml(style.title)} — scene ${index}</text>`;
  const body =
    background({ ...style, hue: style.hue + index * 25 }, width, height, "bg") +
    motifShapes(style, width, height, `screenshot-${index}`) +
    hud;
  return { svg: svg(width, height, body), width, height };
}

const BADGE_GLYPHS = [
  "M64 30 L73 54 L98 54 L78 69 L86 94 L64 79 L42 94 L50 69 L30 54 L55 54 Z",
  "M64 28 L94 40 V66 C94 84 80 96 64 102 C48 96 34 84 34 66 V40 Z",
  "M40 88 L64 32 L88 88 Z M52 74 H76",
  "M64 30 A34 34 0 1 0 64 98 A24 24 0 1 1 64 30 Z",
  "M36 64 L56 84 L94 42",
];

/** An achievement badge, 128 × 128. */
export function badge(style: ArtStyle, index: number): Image {
  const [width, height] = [128, 128];
  const hue = style.hue + index * 47;
  const glyph = BADGE_GLYPHS[index % BADGE_GLYPHS.length];
  const body =
    `<defs><radialGradient id="b" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="${hsl(hue, 85, 62)}"/><stop offset="1" stop-color="${hsl(hue + 30, 70, 28)}"/></radialGradient></defs>` +
    `<circle cx="64" cy="64" r="60" fill="url(#b)" stroke="${hsl(hue + 40, 90, 80)}" stroke-width="4"/>` +
    `<path d="${glyph}" fill="${index % BADGE_GLYPHS.length === 4 ? "none" : hsl(hue + 40, 95, 88)}" stroke="${hsl(hue + 40, 95, 92)}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>`;
  return { svg: svg(width, height, body), width, height };
}
