import { useMutation } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import { formatSize } from "../format/portalFormats";
import type { Build, BuildPlatform, DeveloperGame } from "../model/types";
import { Badge, ErrorText, PortalSection } from "../ui/PortalSection";
import { BuildForm } from "./BuildForm";

const BUILD_PLATFORMS: { key: BuildPlatform; label: string }[] = [
  { key: "windows", label: "Windows" },
  { key: "macos", label: "macOS" },
  { key: "linux", label: "Linux" },
  { key: "android", label: "Android (APK)" },
];

/**
 * The game's downloads, one block per selected platform that installs from a file. Linux, the desktop
 * program's own platform here, is offered beside them: publishing a Linux build marks the game for it.
 */
export function BuildsSection({ game, editable }: { game: DeveloperGame; editable: boolean }) {
  const { platforms: selected } = game;
  if (!selected.windows && !selected.macos && !selected.android && !selected.linux) return null;
  const platforms = BUILD_PLATFORMS.filter(({ key }) => key === "linux" || selected[key]);
  const builds = game.builds ?? [];
  const required = platforms.filter(({ key }) => key !== "linux");
  const uploaded = required.every(({ key }) => builds.some((build) => build.platform === key && build.isCurrent));
  const badge = uploaded ? <Badge tone="done">Uploaded</Badge> : editable ? <Badge tone="required">Required</Badge> : undefined;
  const description =
    "Upload your game or link an external download. Required before submitting." +
    (game.platforms.android ? " For Android, upload an .apk or provide a Google Play link in the listing." : "");
  return (
    <PortalSection title="Build & Download" description={description} badge={badge}>
      <div className="space-y-4">
        {platforms.map(({ key, label }) => (
          <PlatformBuilds
            key={key}
            gameId={game._id}
            platform={key}
            label={label}
            builds={builds.filter((build) => build.platform === key)}
          />
        ))}
      </div>
    </PortalSection>
  );
}

interface PlatformBuildsProps {
  gameId: string;
  platform: BuildPlatform;
  label: string;
  builds: Build[];
}

function PlatformBuilds({ gameId, platform, label, builds }: PlatformBuildsProps) {
  const removeBuild = useMutation(api.games.removeBuild);
  const current = builds.find((build) => build.isCurrent);
  const previous = builds.length - (current ? 1 : 0);
  // Linux builds are optional, so their form waits to be asked for.
  const [formOpen, setFormOpen] = useState(!current && platform !== "linux");
  const [failure, setFailure] = useState<string | null>(null);
  const remove = async (build: Build) => {
    setFailure(null);
    try {
      await removeBuild({ buildId: build._id });
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  };
  return (
    <div data-testid={`builds-${platform}`} className="space-y-3 rounded-xl bg-zinc-50 p-4 dark:bg-white/5">
      <h3 className="font-semibold">{label}</h3>
      {current ? (
        <div className="flex flex-wrap items-center justify-between gap-2 text-sm">
          <div>
            <p className="font-medium">
              v{current.version} {current.distribution.kind === "hosted" ? "(hosted)" : "(external link)"}
            </p>
            <p className="text-muted">
              Download {formatSize(current.fileSize)} · Install {formatSize(current.installSize)} · Launch{" "}
              {current.launchPath}
            </p>
          </div>
          <Button variant="ghost" size="sm" onClick={() => remove(current)}>
            Remove
          </Button>
        </div>
      ) : (
        <p className="text-muted text-sm">No build yet.</p>
      )}
      {previous > 0 && <p className="text-muted text-xs">{previous} previous version(s) kept as history.</p>}
      <ErrorText>{failure}</ErrorText>
      {formOpen ? (
        <BuildForm gameId={gameId} platform={platform} hasCurrent={current !== undefined} onClose={() => setFormOpen(false)} />
      ) : (
        <Button variant="outline" size="sm" onClick={() => setFormOpen(true)}>
          + New version
        </Button>
      )}
    </div>
  );
}
