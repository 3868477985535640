import { useAction, useMutation, useQuery } from "convex/react";
import { useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { Button } from "../../core/ui/Button";
import { inputClass, TextField } from "../../core/ui/TextField";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import type { Achievement } from "../model/types";
import { deleteReplacedFile, uploadGameFile } from "../upload/gameFiles";
import { ErrorText, PortalSection } from "../ui/PortalSection";

const BADGE_TYPES = "image/jpeg,image/png,image/webp";

function BadgeImage({ storageKey, empty }: { storageKey?: string; empty: string }) {
  if (!storageKey) {
    return (
      <span className="text-muted flex size-14 shrink-0 items-center justify-center rounded-lg bg-zinc-100 text-center text-xs dark:bg-white/10">
        {empty}
      </span>
    );
  }
  return <img src={assetUrl(storageKey)} alt="" className="size-14 shrink-0 rounded-lg object-cover" />;
}

/** The game's optional achievements, each with a badge image. */
export function AchievementsSection({ gameId }: { gameId: string }) {
  const achievements = useQuery(api.achievements.listForGame, { gameId });
  const removeAchievement = useMutation(api.achievements.removeAchievement);
  const deleteObject = useAction(api.storage.deleteObject);
  const [editing, setEditing] = useState<Achievement | "new" | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const remove = async (achievement: Achievement) => {
    setFailure(null);
    try {
      const answer = await removeAchievement({ achievementId: achievement._id });
      deleteReplacedFile(deleteObject, gameId, answer ?? { previousKey: achievement.thumbnailUrl });
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  };
  return (
    <PortalSection
      title="Achievements"
      description="Optional unlockable goals shown on the store page. Add a badge image, name, reward and description for each."
    >
      {achievements === undefined ? (
        <p className="text-muted text-sm">Loading…</p>
      ) : achievements.length === 0 ? (
        <p className="text-muted text-sm">No achievements yet.</p>
      ) : (
        <ul className="space-y-3">
          {achievements.map((achievement) => (
            <li key={achievement._id} className="flex items-center gap-3">
              <BadgeImage storageKey={achievement.thumbnailUrl} empty="No art" />
              <div className="min-w-0 flex-1 text-sm">
                <p className="font-medium">{achievement.name}</p>
                <p className="text-muted text-xs">Reward: {achievement.reward}</p>
                <p className="text-muted">{achievement.description}</p>
              </div>
              <Button variant="ghost" size="sm" onClick={() => setEditing(achievement)}>
                Edit
              </Button>
              <Button variant="ghost" size="sm" onClick={() => remove(achievement)}>
                Delete
              </Button>
            </li>
          ))}
        </ul>
      )}
      <ErrorText>{failure}</ErrorText>
      {editing ? (
        <AchievementForm
          key={editing === "new" ? "new" : editing._id}
          gameId={gameId}
          achievement={editing === "new" ? undefined : editing}
          onClose={() => setEditing(null)}
        />
      ) : (
        <Button variant="outline" size="sm" className="mt-4" onClick={() => setEditing("new")}>
          + Add achievement
        </Button>
      )}
    </PortalSection>
  );
}

interface AchievementFormProps {
  gameId: string;
  achievement?: Achievement;
  onClose: () => void;
}

function AchievementForm({ gameId, achievement, onClose }: AchievementFormProps) {
  const getBadgeSlot = useAction(api.storage.getAchievementThumbnailUploadUrl);
  const addAchievement = useMutation(api.achievements.addAchievement);
  const updateAchievement = useMutation(api.achievements.updateAchievement);
  const deleteObject = useAction(api.storage.deleteObject);
  const fileInput = useRef<HTMLInputElement>(null);
  const [name, setName] = useState(achievement?.name ?? "");
  const [reward, setReward] = useState(achievement?.reward ?? "");
  const [description, setDescription] = useState(achievement?.description ?? "");
  const [badge, setBadge] = useState(achievement?.thumbnailUrl);
  const [progress, setProgress] = useState<number | null>(null);
  const [saving, setSaving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  const uploadBadge = async (file: File | undefined) => {
    if (!file) return;
    setFailure(null);
    setProgress(0);
    try {
      setBadge(await uploadGameFile((slot) => getBadgeSlot({ gameId, ...slot }), file, { onProgress: setProgress }));
    } catch (error) {
      setFailure(failureText(error, "Upload failed"));
    } finally {
      setProgress(null);
    }
  };

  const save = async () => {
    if (!name.trim()) return setFailure("Name is required");
    setSaving(true);
    setFailure(null);
    const fields = {
      name: name.trim(),
      reward: reward.trim(),
      description: description.trim(),
      ...(badge && { thumbnailUrl: badge }),
    };
    try {
      if (achievement) {
        const answer = await updateAchievement({ achievementId: achievement._id, ...fields });
        deleteReplacedFile(deleteObject, gameId, answer, badge);
      } else {
        await addAchievement({ gameId, ...fields });
      }
      onClose();
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
      setSaving(false);
    }
  };

  return (
    <div className="mt-4 space-y-4 rounded-xl border border-zinc-200 p-4 dark:border-white/10">
      <h3 className="font-semibold">{achievement ? "Edit achievement" : "New achievement"}</h3>
      <div className="flex items-center gap-3">
        <BadgeImage storageKey={badge} empty="No badge" />
        <div className="text-sm">
          <input
            ref={fileInput}
            type="file"
            hidden
            accept={BADGE_TYPES}
            aria-label="Badge image"
            onChange={(event) => {
              void uploadBadge(event.target.files?.[0]);
              event.target.value = "";
            }}
          />
          <Button variant="outline" size="sm" disabled={progress !== null} onClick={() => fileInput.current?.click()}>
            Choose image
          </Button>
          <p className="text-muted mt-1 text-xs">JPG, PNG or WEBP.</p>
          {progress !== null && <p role="status">Uploading… {Math.round(progress * 100)}%</p>}
        </div>
      </div>
      <TextField label="Name *" placeholder="First Blood" value={name} onChange={(e) => setName(e.target.value)} />
      <TextField label="Reward" placeholder="100 XP · Golden skin" value={reward} onChange={(e) => setReward(e.target.value)} />
      <label className="block text-sm">
        <span className="mb-1 block font-medium">Description</span>
        <textarea
          rows={2}
          placeholder="Defeat your first enemy."
          className={`${inputClass} h-auto py-2`}
          value={description}
          onChange={(e) => setDescription(e.target.value)}
        />
      </label>
      <ErrorText>{failure}</ErrorText>
      <div className="flex justify-end gap-2">
        <Button variant="secondary" onClick={onClose}>
          Cancel
        </Button>
        <Button onClick={save} disabled={saving || progress !== null}>
          {saving ? "Saving…" : achievement ? "Save changes" : "Add achievement"}
        </Button>
      </div>
    </div>
  );
}
