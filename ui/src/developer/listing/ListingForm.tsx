import { zodResolver } from "@hookform/resolvers/zod";
import { useState, type ReactNode } from "react";
import { useForm, useWatch, type FieldError } from "react-hook-form";
import { GENRES } from "../../launcher/library/libraryVocabulary";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import { Button } from "../../core/ui/Button";
import { FieldError as FieldErrorText, inputClass, TextField } from "../../core/ui/TextField";
import type { GameListing } from "../model/types";
import { ErrorText, PortalSection, ToggleChip } from "../ui/PortalSection";
import {
  CONTENT_RATINGS,
  LISTING_PLATFORMS,
  listingFromValues,
  listingSchema,
  type ListingPlatform,
  type ListingValues,
} from "./listingValues";
import { RequirementsSection } from "./RequirementsSection";
import { slugFromTitle } from "./slug";
import { WordListInput } from "./WordListInput";

interface ListingFormProps {
  mode: "create" | "edit";
  initialValues: ListingValues;
  onSave: (listing: GameListing) => Promise<void>;
  onCancel: () => void;
}

function Label({ children, hint }: { children: ReactNode; hint?: string }) {
  return (
    <span className="mb-1 block text-sm font-medium text-zinc-700 dark:text-zinc-300">
      {children} {hint && <span className="text-muted font-normal">{hint}</span>}
    </span>
  );
}

const messageOf = (error?: FieldError) => error?.message;

/** The game listing's fields, for a new draft and for editing one. */
export function ListingForm({ mode, initialValues, onSave, onCancel }: ListingFormProps) {
  const { register, handleSubmit, control, setValue, formState } = useForm<ListingValues>({
    resolver: zodResolver(listingSchema),
    defaultValues: initialValues,
  });
  const [slugEdited, setSlugEdited] = useState(mode === "edit");
  const [failure, setFailure] = useState<string | null>(null);
  const { errors, isSubmitting, submitCount } = formState;
  // Only the fields drawn as toggles and lists are watched, so typing re-renders just its own input.
  const [genres, tags, audioLanguages, textLanguages, releaseStatus, contentRating, platforms] = useWatch({
    control,
    name: ["genres", "tags", "audioLanguages", "textLanguages", "releaseStatus", "contentRating", "platforms"],
  });
  const values = { genres, tags, audioLanguages, textLanguages, releaseStatus, contentRating, platforms };
  const selectedPlatforms = LISTING_PLATFORMS.map(({ key }) => key).filter((key) => values.platforms[key]);
  const isInvalid = submitCount > 0 && Object.keys(errors).length > 0;

  const titleField = register("title", {
    onChange: (event) => {
      if (!slugEdited) setValue("slug", slugFromTitle(event.target.value), { shouldValidate: submitCount > 0 });
    },
  });
  const slugField = register("slug", { onChange: () => setSlugEdited(true) });

  const submit = handleSubmit(async (valid) => {
    setFailure(null);
    try {
      await onSave(listingFromValues(valid));
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    }
  });

  const toggleGenre = (genre: string) =>
    setValue(
      "genres",
      values.genres.includes(genre) ? values.genres.filter((other) => other !== genre) : [...values.genres, genre],
    );
  const togglePlatform = (key: ListingPlatform) =>
    setValue(`platforms.${key}`, !values.platforms[key], { shouldValidate: submitCount > 0 });
  const upcoming = values.releaseStatus === "upcoming";

  return (
    <form onSubmit={submit} noValidate className="space-y-6">
      <PortalSection title="Basic Information">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Title" error={messageOf(errors.title)} {...titleField} />
          <TextField label="Slug" error={messageOf(errors.slug)} {...slugField} />
          <TextField
            label="Short Description"
            hint={<span className="text-muted text-xs">shown on store cards</span>}
            error={messageOf(errors.shortDescription)}
            className="md:col-span-2"
            {...register("shortDescription")}
          />
          <div className="md:col-span-2">
            <label className="block">
              <Label>Full Description</Label>
              <textarea
                rows={6}
                className={`${inputClass} h-auto py-2`}
                aria-invalid={errors.description ? true : undefined}
                {...register("description")}
              />
            </label>
            <FieldErrorText message={messageOf(errors.description)} />
          </div>
          <TextField label="Developer" error={messageOf(errors.developer)} {...register("developer")} />
          <TextField label="Publisher" error={messageOf(errors.publisher)} {...register("publisher")} />
        </div>
      </PortalSection>

      <PortalSection title="Classification">
        <div className="space-y-5">
          <div>
            <Label hint={`${values.genres.length} selected`}>Genres</Label>
            <div className="flex flex-wrap gap-2">
              {GENRES.map((genre) => (
                <ToggleChip key={genre} pressed={values.genres.includes(genre)} onClick={() => toggleGenre(genre)}>
                  {genre}
                </ToggleChip>
              ))}
            </div>
          </div>
          <WordListInput label="Tags" words={values.tags} onChange={(words) => setValue("tags", words)} />
          <div className="grid gap-4 md:grid-cols-2">
            <WordListInput
              label="Audio Languages"
              hint="spoken / voiced"
              words={values.audioLanguages}
              onChange={(words) => setValue("audioLanguages", words)}
            />
            <WordListInput
              label="Text Languages"
              hint="interface & subtitles"
              words={values.textLanguages}
              onChange={(words) => setValue("textLanguages", words)}
            />
          </div>
          <fieldset>
            <legend className="mb-1 text-sm font-medium">Release Status</legend>
            <div className="grid gap-2 md:grid-cols-2">
              {(
                [
                  ["released", "Released", "Available to play now."],
                  ["upcoming", "Upcoming", "Preview before launch."],
                ] as const
              ).map(([value, label, note]) => (
                <label key={value} className="flex cursor-pointer gap-2 rounded-xl border border-zinc-200 p-3 dark:border-white/10">
                  <input type="radio" value={value} {...register("releaseStatus")} />
                  <span>
                    <span className="block font-medium">{label}</span>
                    <span className="text-muted text-sm">{note}</span>
                  </span>
                </label>
              ))}
            </div>
          </fieldset>
          <div>
            <Label hint="age rating">Content Rating</Label>
            <div className="flex flex-wrap gap-2">
              {CONTENT_RATINGS.map((rating) => (
                <ToggleChip
                  key={rating}
                  pressed={values.contentRating === rating}
                  onClick={() => setValue("contentRating", values.contentRating === rating ? "" : rating)}
                >
                  {rating}
                </ToggleChip>
              ))}
            </div>
          </div>
          <TextField
            type="date"
            label={upcoming ? "Planned Release Date" : "Release Date"}
            hint={upcoming ? <span className="text-muted text-xs">optional · Leave blank to show “Coming Soon”.</span> : undefined}
            {...register("releaseDate")}
          />
          <label className="flex items-start gap-2">
            <input type="checkbox" className="mt-1" {...register("earlyAccess")} />
            <span>
              <span className="block font-medium">Early Access</span>
              <span className="text-muted text-sm">Players can purchase and play before the full release.</span>
            </span>
          </label>
        </div>
      </PortalSection>

      <PortalSection title="Pricing" description="Enter 0 for a free game.">
        <div className="grid gap-4 md:grid-cols-3">
          <TextField label="Price (USD)" inputMode="decimal" error={messageOf(errors.price)} {...register("price")} />
          <TextField
            label="Original Price"
            inputMode="decimal"
            hint={<span className="text-muted text-xs">strikethrough for discounts</span>}
            {...register("originalPrice")}
          />
          <TextField
            label="TALVO Price"
            inputMode="decimal"
            hint={<span className="text-muted text-xs">optional · On-chain token price. Leave blank to sell in USD only.</span>}
            {...register("talvoPrice")}
          />
        </div>
      </PortalSection>

      <PortalSection title="Platforms">
        <div className="flex flex-wrap gap-2">
          {LISTING_PLATFORMS.map(({ key, label }) => (
            <ToggleChip key={key} pressed={values.platforms[key]} onClick={() => togglePlatform(key)}>
              {label}
            </ToggleChip>
          ))}
        </div>
        <FieldErrorText message={(errors.platforms as FieldError | undefined)?.message} />
        <div className="mt-4 grid gap-4 md:grid-cols-2">
          {values.platforms.android && <TextField label="Android — Google Play URL" {...register("androidUrl")} />}
          {values.platforms.ios && <TextField label="iOS — App Store URL" {...register("iosUrl")} />}
        </div>
      </PortalSection>

      <RequirementsSection selected={selectedPlatforms} register={register} />

      <PortalSection title="Links">
        <div className="grid gap-4 md:grid-cols-3">
          <TextField label="Website URL" {...register("websiteUrl")} />
          <TextField label="Support URL" {...register("supportUrl")} />
          <TextField
            label="Community ID"
            hint={<span className="text-muted text-xs">optional</span>}
            {...register("communityId")}
          />
        </div>
      </PortalSection>

      <PortalSection title="Legal">
        <TextField label="Copyright" {...register("copyright")} />
      </PortalSection>

      <ErrorText>{failure}</ErrorText>
      <footer className="flex flex-wrap items-center justify-between gap-3">
        <p className={isInvalid ? "text-sm text-red-600 dark:text-red-400" : "text-muted text-sm"}>
          {isInvalid
            ? "Please fix the highlighted fields."
            : mode === "edit"
              ? "Editing existing listing"
              : "A draft will be created — add media and builds next."}
        </p>
        <div className="flex gap-2">
          <Button variant="outline" onClick={onCancel}>
            Cancel
          </Button>
          <Button type="submit" disabled={isSubmitting}>
            {isSubmitting ? "Saving…" : mode === "edit" ? "Save Changes" : "Create Listing"}
          </Button>
        </div>
      </footer>
    </form>
  );
}
