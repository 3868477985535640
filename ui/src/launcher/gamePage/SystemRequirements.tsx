import { useState } from "react";
import { cn } from "../../core/ui/cn";
import type { GameDetail, RequirementPlatform, RequirementValues } from "./gameDetail";
import { SectionHeading } from "./SectionHeading";

const PLATFORMS: { key: RequirementPlatform; label: string }[] = [
  { key: "windows", label: "Windows" },
  { key: "macos", label: "macOS" },
  { key: "linux", label: "Linux" },
  { key: "android", label: "Android" },
  { key: "ios", label: "iOS" },
];

const ROWS: { key: keyof RequirementValues; label: string }[] = [
  { key: "os", label: "OS" },
  { key: "processor", label: "Processor" },
  { key: "memory", label: "Memory" },
  { key: "graphics", label: "Graphics" },
  { key: "storage", label: "Storage" },
  { key: "additionalNotes", label: "Additional Notes" },
];

type Game = Pick<GameDetail, "systemRequirements" | "languages" | "copyright">;

/** Requirements per platform, supported languages and the copyright line; hidden when all are absent. */
export function SystemRequirements({ game }: { game: Game }) {
  const platforms = PLATFORMS.filter(({ key }) => game.systemRequirements?.[key]);
  const [chosen, setChosen] = useState<RequirementPlatform | null>(null);
  const audio = game.languages?.audio ?? [];
  const text = game.languages?.text ?? [];
  const hasLanguages = audio.length > 0 || text.length > 0;
  if (platforms.length === 0 && !hasLanguages && !game.copyright) return null;

  const selected = platforms.find(({ key }) => key === chosen) ?? platforms[0];
  const requirements = selected ? game.systemRequirements?.[selected.key] : undefined;

  return (
    <section className="surface space-y-5 p-5">
      <SectionHeading eyebrow="Before you play">System Requirements</SectionHeading>
      {selected && requirements && (
        <div>
          <div role="tablist" className="mb-3 flex flex-wrap gap-2">
            {platforms.map(({ key, label }) => (
              <button
                key={key}
                type="button"
                role="tab"
                aria-selected={key === selected.key}
                onClick={() => setChosen(key)}
                className={cn(
                  "rounded-lg px-3 py-1.5 text-sm font-medium",
                  key === selected.key ? "bg-brand-600 text-white" : "bg-zinc-100 hover:bg-zinc-200 dark:bg-white/10 dark:hover:bg-white/15",
                )}
              >
                {label}
              </button>
            ))}
          </div>
          <RequirementTable minimum={requirements.minimum} recommended={requirements.recommended} />
        </div>
      )}
      {hasLanguages && (
        <div>
          <h3 className="mb-2 font-semibold">Supported Languages</h3>
          <dl className="grid gap-2 text-sm sm:grid-cols-2">
            <div>
              <dt className="text-muted">Audio</dt>
              <dd>{audio.join(", ") || "—"}</dd>
            </div>
            <div>
              <dt className="text-muted">Text</dt>
              <dd>{text.join(", ") || "—"}</dd>
            </div>
          </dl>
        </div>
      )}
      {game.copyright && <p className="text-muted text-xs">{game.copyright}</p>}
    </section>
  );
}

function RequirementTable({ minimum, recommended }: { minimum: RequirementValues; recommended?: RequirementValues }) {
  const rows = ROWS.filter(({ key }) => minimum[key] || recommended?.[key]);
  return (
    <table className="w-full text-left text-sm">
      <thead className="text-muted">
        <tr>
          <th className="py-2 pr-4 font-medium">Specification</th>
          <th className="py-2 pr-4 font-medium">Minimum</th>
          {recommended && <th className="py-2 font-medium">Recommended</th>}
        </tr>
      </thead>
      <tbody className="divide-y divide-zinc-200 dark:divide-white/10">
        {rows.map(({ key, label }) => (
          <tr key={key}>
            <th scope="row" className="py-2 pr-4 font-medium">
              {label}
            </th>
            <td className="py-2 pr-4">{minimum[key] || "—"}</td>
            {recommended && <td className="py-2">{recommended[key] || "—"}</td>}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
