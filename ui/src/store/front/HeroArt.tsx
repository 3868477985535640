// Artwork for the hero slides and the shortcut tiles, drawn as SVG so the program ships no image files
// for them. Each scene fills its box (slice), whatever the box's ratio.
import type { ReactNode } from "react";

type Scene = "launcher" | "game" | "marketplace" | "sale" | "free" | "mobile";

const STARS = Array.from({ length: 48 }, (_, index) => ({
  x: (index * 137) % 800,
  y: (index * 89) % 400,
  r: 0.6 + ((index * 7) % 5) * 0.3,
}));

export function HeroArt({ scene }: { scene: Scene }) {
  return (
    <svg viewBox="0 0 800 400" preserveAspectRatio="xMidYMid slice" className="size-full" aria-hidden="true">
      <defs>
        <linearGradient id={`sky-${scene}`} x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" stopColor={SKIES[scene][0]} />
          <stop offset="1" stopColor={SKIES[scene][1]} />
        </linearGradient>
        <radialGradient id={`glow-${scene}`} cx="0.7" cy="0.4" r="0.6">
          <stop offset="0" stopColor="#ffffff" stopOpacity="0.35" />
          <stop offset="1" stopColor="#ffffff" stopOpacity="0" />
        </radialGradient>
      </defs>
      <rect width="800" height="400" fill={`url(#sky-${scene})`} />
      {STARS.map((star, index) => (
        <circle key={index} cx={star.x} cy={star.y} r={star.r} fill="#fff" opacity="0.5" />
      ))}
      <rect width="800" height="400" fill={`url(#glow-${scene})`} />
      {SCENES[scene]}
    </svg>
  );
}

const SKIES: Record<Scene, [string, string]> = {
  launcher: ["#2a0f45", "#7c3aed"],
  game: ["#020617", "#1e3a8a"],
  marketplace: ["#3b0764", "#db2777"],
  sale: ["#064e3b", "#10b981"],
  free: ["#1e1b4b", "#6366f1"],
  mobile: ["#7c2d12", "#f59e0b"],
};

const tile = (x: number, y: number, fill: string) => (
  <rect key={`${x}-${y}`} x={x} y={y} width="64" height="90" rx="8" fill={fill} opacity="0.9" />
);

const SCENES: Record<Scene, ReactNode> = {
  launcher: (
    <g transform="translate(420 70)">
      <rect width="330" height="240" rx="16" fill="#0b0520" opacity="0.85" />
      <rect width="330" height="28" rx="14" fill="#ffffff" opacity="0.12" />
      {[0, 1, 2].map((dot) => (
        <circle key={dot} cx={18 + dot * 16} cy="14" r="5" fill={["#f87171", "#fbbf24", "#34d399"][dot]} />
      ))}
      {[tile(20, 48, "#a78bfa"), tile(96, 48, "#f472b6"), tile(172, 48, "#38bdf8"), tile(248, 48, "#34d399")]}
      <rect x="20" y="160" width="180" height="14" rx="7" fill="#ffffff" opacity="0.3" />
      <rect x="20" y="184" width="120" height="10" rx="5" fill="#ffffff" opacity="0.18" />
      <rect x="230" y="176" width="80" height="34" rx="10" fill="#7c3aed" />
      <path d="M262 184 l14 9 -14 9z" fill="#fff" />
    </g>
  ),
  game: (
    <g>
      <circle cx="600" cy="200" r="70" fill="#f59e0b" />
      <circle cx="600" cy="200" r="70" fill="#000" opacity="0.15" transform="translate(18 -12)" />
      <ellipse
        cx="600"
        cy="200"
        rx="150"
        ry="42"
        fill="none"
        stroke="#fde68a"
        strokeWidth="3"
        opacity="0.7"
        transform="rotate(-18 600 200)"
      />
      <ellipse
        cx="600"
        cy="200"
        rx="220"
        ry="70"
        fill="none"
        stroke="#93c5fd"
        strokeWidth="2"
        opacity="0.45"
        transform="rotate(-18 600 200)"
      />
      <circle cx="470" cy="250" r="10" fill="#93c5fd" />
      <path d="M700 110 l40 -18 -14 30z" fill="#e0e7ff" />
      <path d="M690 120 l-46 22" stroke="#e0e7ff" strokeWidth="2" opacity="0.6" />
    </g>
  ),
  marketplace: (
    <g>
      {[
        [560, 120, "#f9a8d4"],
        [660, 190, "#c4b5fd"],
        [540, 250, "#fde68a"],
      ].map(([x, y, fill]) => (
        <g key={`${x}`} transform={`translate(${x} ${y})`}>
          <path d="M0 -60 L52 -30 L52 30 L0 60 L-52 30 L-52 -30Z" fill={fill as string} opacity="0.9" />
          <path d="M0 -36 L31 -18 L31 18 L0 36 L-31 18 L-31 -18Z" fill="#000" opacity="0.18" />
          <text x="0" y="8" textAnchor="middle" fontSize="22" fontWeight="700" fill="#fff">
            T
          </text>
        </g>
      ))}
    </g>
  ),
  sale: (
    <g transform="translate(560 200) rotate(-14)">
      <path d="M-110 -50 H60 L110 0 L60 50 H-110Z" fill="#ecfdf5" opacity="0.95" />
      <circle cx="62" cy="0" r="10" fill="#10b981" />
      <text x="-30" y="16" textAnchor="middle" fontSize="48" fontWeight="800" fill="#047857">
        %
      </text>
    </g>
  ),
  free: (
    <g transform="translate(560 200)">
      <rect x="-90" y="-40" width="180" height="120" rx="10" fill="#e0e7ff" />
      <rect x="-100" y="-70" width="200" height="40" rx="8" fill="#c7d2fe" />
      <rect x="-14" y="-70" width="28" height="150" fill="#6366f1" />
      <path d="M0 -70 C-40 -130 -90 -90 -40 -70Z M0 -70 C40 -130 90 -90 40 -70Z" fill="#6366f1" />
    </g>
  ),
  mobile: (
    <g transform="translate(560 200)">
      <rect x="-70" y="-130" width="140" height="260" rx="22" fill="#1c1917" />
      <rect x="-60" y="-112" width="120" height="220" rx="10" fill="#fde68a" />
      <rect x="-50" y="-100" width="46" height="62" rx="6" fill="#f59e0b" />
      <rect x="4" y="-100" width="46" height="62" rx="6" fill="#fb923c" />
      <rect x="-50" y="-28" width="46" height="62" rx="6" fill="#ea580c" />
      <rect x="4" y="-28" width="46" height="62" rx="6" fill="#fbbf24" />
      <rect x="-20" y="116" width="40" height="5" rx="2.5" fill="#fff" opacity="0.6" />
    </g>
  ),
};
