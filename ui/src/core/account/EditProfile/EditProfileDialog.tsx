import { zodResolver } from "@hookform/resolvers/zod";
import { useMutation, useQuery } from "convex/react";
import { Camera, ImagePlus, Lock, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { api, type MyProfile } from "../../backend/api";
import { useSignedInArgs } from "../../backend/useSignedInArgs";
import { modalStore } from "../../modals/modalStore";
import { sessionStore } from "../../session/sessionStore";
import { Button } from "../../ui/Button";
import { FieldError, inputClass, TextField } from "../../ui/TextField";
import { Modal } from "../../ui/Modal";
import { UserAvatar } from "../../ui/UserAvatar";
import { useAccount } from "../AccountProvider";
import { ImagePicker } from "./ImagePicker";
import {
  NAME_LOCK_MS,
  nameLockMessage,
  nameUnlocksAt,
  profileSchema,
  profileUpdate,
  type ImageChange,
  type ProfileFormValues,
} from "./profileForm";
import { useImageSlot } from "./useImageSlot";

const EMPTY_FORM: ProfileFormValues = { nickname: "", bio: "", location: "", website: "", languagePreference: "" };

const formValuesOf = (profile: MyProfile): ProfileFormValues => ({
  nickname: profile.nickname ?? "",
  bio: profile.bio ?? "",
  location: profile.location ?? "",
  website: profile.website ?? "",
  languagePreference: profile.languagePreference ?? "",
});

/** "Edit Profile": stays mounted so that it can animate closed. */
export function EditProfileDialog({ open }: { open: boolean }) {
  const close = modalStore((state) => state.onClose);
  const [visit, setVisit] = useState(0);
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setVisit((count) => count + 1);
  }
  return (
    <Modal
      open={open}
      onClose={close}
      title="Edit Profile"
      description="Update your public profile details."
      className="max-w-xl"
    >
      <EditProfileForm key={visit} onDone={close} />
    </Modal>
  );
}

function EditProfileForm({ onDone }: { onDone: () => void }) {
  const { uploadImage, onProfileChanged } = useAccount();
  const user = sessionStore((state) => state.user);
  const profile = useQuery(api.users.getMe, useSignedInArgs({}));
  const updateProfile = useMutation(api.users.updateProfile);
  const [loaded, setLoaded] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const avatar = useImageSlot(profile?.avatarUrl);
  const cover = useImageSlot(profile?.backgroundUrl);

  const { register, handleSubmit, reset, watch, setError, formState } = useForm<ProfileFormValues>({
    resolver: zodResolver(profileSchema),
    defaultValues: EMPTY_FORM,
  });
  const { errors, isSubmitting } = formState;

  useEffect(() => {
    if (profile && !loaded) {
      reset(formValuesOf(profile));
      setLoaded(true);
    }
  }, [profile, loaded, reset]);

  const unlocksAt = nameUnlocksAt(profile?.nicknameChangedAt ?? user?.nicknameChangedAt);
  const typedName = watch("nickname");
  const pickersDisabled = !uploadImage;

  const uploaded = async (slot: typeof avatar.slot, kind: "avatar" | "background"): Promise<ImageChange | null> => {
    if (slot.kind !== "new") return slot;
    const url = await uploadImage?.(slot.file, kind);
    return url ? { kind: "replace", url } : null;
  };

  const save = handleSubmit(async (values) => {
    setMessage(null);
    try {
      const avatarChange = await uploaded(avatar.slot, "avatar");
      if (!avatarChange) {
        setMessage("Failed to upload avatar. Please try again.");
        return;
      }
      const coverChange = await uploaded(cover.slot, "background");
      if (!coverChange) {
        setMessage("Failed to upload background image. Please try again.");
        return;
      }
      const changes = profileUpdate({
        values,
        currentNickname: profile?.nickname,
        nameLocked: unlocksAt !== null,
        avatar: avatarChange,
        cover: coverChange,
      });
      const answer = await updateProfile(changes);
      if (!answer.success) {
        setError("nickname", { message: nameLockMessage(answer.unlocksAt ?? Date.now() + NAME_LOCK_MS) });
        return;
      }
      const nameChanged = changes.nickname !== undefined;
      onProfileChanged({
        ...changes,
        ...(nameChanged ? { nicknameChangedAt: answer.unlocksAt ? answer.unlocksAt - NAME_LOCK_MS : Date.now() } : {}),
      });
      onDone();
    } catch {
      setMessage("Failed to save. Please try again.");
    }
  });

  return (
    <form onSubmit={save} noValidate className="mt-5 space-y-4">
      {message && (
        <p role="alert" className="rounded-xl bg-red-50 px-3 py-2 text-sm text-red-700 dark:bg-red-500/10 dark:text-red-300">
          {message}
        </p>
      )}

      <div className="relative">
        <ImagePicker
          label="Change cover"
          disabled={pickersDisabled}
          onFile={cover.choose}
          className="relative aspect-[3/1] overflow-hidden rounded-2xl bg-gradient-to-r from-brand-200 to-fuchsia-200 dark:from-brand-900 dark:to-fuchsia-950"
        >
          {cover.previewUrl && <img src={cover.previewUrl} alt="" className="absolute inset-0 size-full object-cover" />}
          <span className="pointer-events-none absolute right-3 bottom-3 z-10 inline-flex items-center gap-1.5 rounded-full bg-black/55 px-3 py-1 text-xs font-medium text-white">
            <ImagePlus className="size-3.5" />
            Change cover
          </span>
        </ImagePicker>
        {cover.previewUrl && (
          <button
            type="button"
            onClick={cover.remove}
            aria-label="Remove cover"
            className="absolute top-3 right-3 z-10 rounded-full bg-black/55 p-1.5 text-white hover:bg-black/70"
          >
            <Trash2 className="size-4" />
          </button>
        )}
      </div>

      <div className="flex items-center gap-4">
        <ImagePicker
          label="Change photo"
          disabled={pickersDisabled}
          onFile={avatar.choose}
          className="relative size-20 shrink-0 overflow-hidden rounded-full"
        >
          <UserAvatar imageUrl={avatar.previewUrl} initial={(typedName || "?").charAt(0).toUpperCase()} className="size-20 text-2xl" />
          <span className="pointer-events-none absolute inset-x-0 bottom-0 z-10 flex justify-center bg-black/45 py-1 text-white">
            <Camera className="size-4" />
          </span>
        </ImagePicker>
        <div className="min-w-0">
          <p className="truncate text-lg font-semibold">{typedName || "Your Name"}</p>
          {avatar.previewUrl && (
            <button type="button" onClick={avatar.remove} className="text-sm text-red-600 hover:underline dark:text-red-400">
              Remove photo
            </button>
          )}
        </div>
      </div>

      <TextField
        label="Name"
        placeholder="Your display name"
        readOnly={unlocksAt !== null}
        error={errors.nickname?.message}
        trailing={unlocksAt !== null ? <Lock aria-label="Locked" className="mr-1 size-4 text-zinc-400" /> : undefined}
        hint={
          unlocksAt !== null && !errors.nickname ? (
            <p className="text-muted mt-1 text-xs">{nameLockMessage(unlocksAt)}</p>
          ) : undefined
        }
        {...register("nickname")}
      />
      <div>
        <label htmlFor="profile-bio" className="mb-1 block text-sm font-medium text-zinc-700 dark:text-zinc-300">
          Bio
        </label>
        <textarea
          id="profile-bio"
          rows={3}
          aria-invalid={errors.bio ? true : undefined}
          className={`${inputClass} h-auto py-2`}
          {...register("bio")}
        />
        <FieldError message={errors.bio?.message} />
      </div>
      <div className="grid gap-4 sm:grid-cols-2">
        <TextField label="Location" placeholder="City, Country" error={errors.location?.message} {...register("location")} />
        <TextField label="Website" placeholder="https://" error={errors.website?.message} {...register("website")} />
      </div>
      <TextField
        label="Language"
        placeholder="e.g. English, Korean"
        error={errors.languagePreference?.message}
        {...register("languagePreference")}
      />

      <div className="flex justify-end gap-3 pt-2">
        <Button variant="secondary" onClick={onDone}>
          Cancel
        </Button>
        <Button type="submit" disabled={!loaded || isSubmitting}>
          {isSubmitting ? "Saving…" : "Save Changes"}
        </Button>
      </div>
    </form>
  );
}
