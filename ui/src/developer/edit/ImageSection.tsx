import { useAction, useMutation } from "convex/react";
import { useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import type { DeveloperGame } from "../model/types";
import { deleteReplacedFile, uploadGameFile } from "../upload/gameFiles";
import { useFileDrop } from "../upload/useFileDrop";
import { Badge, ErrorText, PortalSection } from "../ui/PortalSection";

export type GameImageKind = "thumbnail" | "logo" | "banner";

const IMAGE_TYPES = ["image/jpeg", "image/png", "image/webp"];

const SECTIONS: Record<GameImageKind, { title: string; label: string; description: string; recommendation: string }> = {
  thumbnail: {
    title: "Thumbnail",
    label: "thumbnail",
    description: "Portrait image shown on store cards. JPG, PNG or WEBP · recommended 360×480.",
    recommendation: "recommended 360×480",
  },
  logo: {
    title: "Logo",
    label: "logo",
    description: "Brand logo overlaid on the store hero. Transparent PNG recommended.",
    recommendation: "Transparent PNG recommended",
  },
  banner: {
    title: "Banner",
    label: "banner",
    description: "Landscape hero image shown on store cards and the detail page. Recommended 854×480.",
    recommendation: "Recommended 854×480",
  },
};

const storedKeyOf = (game: DeveloperGame, kind: GameImageKind) =>
  kind === "thumbnail" ? game.thumbnailUrl : kind === "logo" ? game.logoUrl : game.bannerImageUrl;

/** One of the game's three images: upload, replace, remove. */
export function ImageSection({ game, kind, editable }: { game: DeveloperGame; kind: GameImageKind; editable: boolean }) {
  const { title, label, description, recommendation } = SECTIONS[kind];
  const getThumbnailSlot = useAction(api.storage.getThumbnailUploadUrl);
  const getImageSlot = useAction(api.storage.getGameImageUploadUrl);
  const setThumbnail = useMutation(api.games.setGameThumbnail);
  const removeThumbnail = useMutation(api.games.removeGameThumbnail);
  const setImage = useMutation(api.games.setGameImage);
  const removeImage = useMutation(api.games.removeGameImage);
  const deleteObject = useAction(api.storage.deleteObject);
  const input = useRef<HTMLInputElement>(null);
  const [progress, setProgress] = useState<number | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const storedKey = storedKeyOf(game, kind);
  const gameId = game._id;
  const field = kind === "logo" ? "logoUrl" : "bannerImageUrl";

  const upload = async (file: File | undefined) => {
    if (!file || progress !== null) return;
    if (!IMAGE_TYPES.includes(file.type)) return setFailure("JPG, PNG or WEBP only");
    setFailure(null);
    setProgress(0);
    try {
      const storageKey = await uploadGameFile(
        (slot) =>
          kind === "thumbnail"
            ? getThumbnailSlot({ gameId, ...slot })
            : getImageSlot({ gameId, kind: kind === "logo" ? "logo" : "banner", ...slot }),
        file,
        { onProgress: setProgress },
      );
      const answer =
        kind === "thumbnail"
          ? await setThumbnail({ gameId, storageKey })
          : await setImage({ gameId, field, storageKey });
      deleteReplacedFile(deleteObject, gameId, answer, storageKey);
    } catch (error) {
      setFailure(failureText(error, "Upload failed"));
    } finally {
      setProgress(null);
    }
  };

  const remove = async () => {
    setFailure(null);
    try {
      const answer = kind === "thumbnail" ? await removeThumbnail({ gameId }) : await removeImage({ gameId, field });
      deleteReplacedFile(deleteObject, gameId, answer);
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  };

  const { dragging, handlers } = useFileDrop((files) => upload(files[0]), progress !== null);
  const badge =
    kind !== "thumbnail" ? undefined : storedKey ? (
      <Badge tone="done">Set</Badge>
    ) : editable ? (
      <Badge tone="required">Required</Badge>
    ) : undefined;

  return (
    <PortalSection title={title} description={description} badge={badge}>
      <div
        {...handlers}
        data-testid={`${kind}-drop`}
        className={cn(
          "flex flex-wrap items-center gap-4 rounded-xl border-2 border-dashed p-4",
          dragging ? "border-brand-500 bg-brand-500/5" : "border-zinc-200 dark:border-white/10",
        )}
      >
        {storedKey ? (
          <img src={assetUrl(storedKey)} alt={title} className="h-24 rounded-lg object-contain" />
        ) : (
          <span className="text-muted text-sm">No {label}</span>
        )}
        <div className="flex-1 text-sm">
          <p>{dragging ? "Drop image here…" : `Drag & drop a ${label} image here`}</p>
          <p className="text-muted text-xs">JPG, PNG or WEBP · {recommendation}</p>
          {progress !== null && <p role="status">Uploading… {Math.round(progress * 100)}%</p>}
        </div>
        <input
          ref={input}
          type="file"
          accept={IMAGE_TYPES.join(",")}
          hidden
          aria-label={`${title} file`}
          onChange={(event) => {
            void upload(event.target.files?.[0]);
            event.target.value = "";
          }}
        />
        <Button variant="outline" size="sm" disabled={progress !== null} onClick={() => input.current?.click()}>
          {storedKey ? "Replace" : "Choose image"}
        </Button>
        {storedKey && (
          <Button variant="ghost" size="sm" disabled={progress !== null} onClick={remove}>
            Remove
          </Button>
        )}
      </div>
      <div className="mt-2">
        <ErrorText>{failure}</ErrorText>
      </div>
    </PortalSection>
  );
}
