// What a reviewer looks at: the texts, the thumbnail, the media in order and the current builds.
import type { ReactNode } from "react";
import { assetUrl } from "../../core/config/endpoints";
import { formatBytes } from "../../launcher/format/formatters";
import type { ReviewBuild, ReviewGame } from "./reviewTypes";

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="surface space-y-3 p-5">
      <h2 className="text-lg font-semibold">{title}</h2>
      {children}
    </section>
  );
}

const Empty = ({ text }: { text: string }) => <p className="text-muted text-sm">{text}</p>;

function WordList({ label, words }: { label: string; words: string[] }) {
  if (words.length === 0) return null;
  return (
    <p className="text-sm">
      <span className="text-muted">{label}: </span>
      {words.join(", ")}
    </p>
  );
}

function BuildEntry({ build }: { build: ReviewBuild }) {
  const external = build.distribution.kind === "external";
  return (
    <li className="space-y-1 rounded-lg border border-zinc-200 p-3 text-sm dark:border-white/10">
      <p className="font-medium">
        {build.platform} · v{build.version} · {external ? "external link" : "hosted"}
      </p>
      <p className="text-muted">
        Download {formatBytes(build.fileSize)} · Install {formatBytes(build.installSize)} · Launch {build.launchPath}
      </p>
      {build.distribution.kind === "external" && <p className="break-all">URL: {build.distribution.downloadUrl}</p>}
      <p className="font-mono text-xs break-all">SHA-256: {build.sha256}</p>
    </li>
  );
}

export function ReviewSections({ game }: { game: ReviewGame }) {
  const media = [...(game.media ?? [])].sort((a, b) => a.order - b.order);
  const builds = (game.builds ?? []).filter((build) => build.isCurrent);
  return (
    <div className="space-y-4">
      <Section title="Overview">
        {game.shortDescription && <p className="font-medium">{game.shortDescription}</p>}
        {game.description && <p className="text-sm whitespace-pre-line">{game.description}</p>}
        <WordList label="Genres" words={game.genres ?? []} />
        <WordList label="Tags" words={game.tags ?? []} />
      </Section>
      <Section title="Thumbnail">
        {game.thumbnailUrl ? (
          <img src={assetUrl(game.thumbnailUrl)} alt={`${game.title} thumbnail`} className="h-48 rounded-lg object-cover" />
        ) : (
          <Empty text="No thumbnail uploaded." />
        )}
      </Section>
      <Section title="Media">
        {media.length === 0 ? (
          <Empty text="No media uploaded." />
        ) : (
          <ul className="grid grid-cols-2 gap-3 sm:grid-cols-4">
            {media.map((item) => (
              <li key={item._id} className="relative overflow-hidden rounded-lg bg-zinc-100 dark:bg-white/5">
                {item.kind === "video" ? (
                  <>
                    <video src={assetUrl(item.storageKey)} controls preload="metadata" className="aspect-video w-full" />
                    <span className="absolute top-1 left-1 rounded bg-black/70 px-1.5 text-xs text-white">Video</span>
                  </>
                ) : (
                  <img src={assetUrl(item.storageKey)} alt="" className="aspect-video w-full object-cover" />
                )}
              </li>
            ))}
          </ul>
        )}
      </Section>
      <Section title="Builds">
        {builds.length === 0 ? (
          <Empty text="No builds." />
        ) : (
          <ul className="space-y-2">
            {builds.map((build) => (
              <BuildEntry key={build._id} build={build} />
            ))}
          </ul>
        )}
      </Section>
    </div>
  );
}
