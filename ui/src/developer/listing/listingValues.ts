// The listing form's values, their rules, and the conversion to and from the backend's listing.
import { z } from "zod";
import type { GameListing, PlatformKey, PlatformRequirements, RequirementValues } from "../model/types";

export type ListingPlatform = Exclude<PlatformKey, "linux">;
import { centsFromInput, inputFromCents, tokensFromInput } from "./money";
import { SLUG_PATTERN } from "./slug";

export const CONTENT_RATINGS = ["NR", "3", "7", "12", "16", "18"] as const;

/** The platforms a developer selects. Linux is not among them: publishing a Linux build marks it. */
export const LISTING_PLATFORMS: { key: ListingPlatform; label: string }[] = [
  { key: "windows", label: "Windows" },
  { key: "macos", label: "macOS" },
  { key: "android", label: "Android" },
  { key: "ios", label: "iOS" },
];

const requirementValues = z.object({
  os: z.string(),
  processor: z.string(),
  memory: z.string(),
  graphics: z.string(),
  storage: z.string(),
  additionalNotes: z.string(),
});
type RequirementInput = z.infer<typeof requirementValues>;

const required = z.string().trim().min(1, "Required");

export const listingSchema = z
  .object({
    title: required,
    slug: required.regex(SLUG_PATTERN, "Lowercase letters, numbers, and hyphens only"),
    shortDescription: required,
    description: required,
    developer: required,
    publisher: required,
    genres: z.array(z.string()),
    tags: z.array(z.string()),
    audioLanguages: z.array(z.string()),
    textLanguages: z.array(z.string()),
    releaseStatus: z.enum(["released", "upcoming"]),
    contentRating: z.string(),
    releaseDate: z.string(),
    earlyAccess: z.boolean(),
    price: required,
    originalPrice: z.string(),
    talvoPrice: z.string(),
    platforms: z.object({
      windows: z.boolean(),
      macos: z.boolean(),
      android: z.boolean(),
      ios: z.boolean(),
    }),
    androidUrl: z.string(),
    iosUrl: z.string(),
    requirements: z.record(
      z.enum(["windows", "macos", "android", "ios"]),
      z.object({ minimum: requirementValues, recommended: requirementValues }),
    ),
    websiteUrl: z.string(),
    supportUrl: z.string(),
    communityId: z.string(),
    copyright: z.string(),
  })
  .refine((values) => Object.values(values.platforms).some(Boolean), {
    path: ["platforms"],
    message: "At least one platform must be selected",
  });

export type ListingValues = z.infer<typeof listingSchema>;

const emptyRequirement = (): RequirementInput => ({
  os: "",
  processor: "",
  memory: "",
  graphics: "",
  storage: "",
  additionalNotes: "",
});

const emptyRequirements = () =>
  Object.fromEntries(
    LISTING_PLATFORMS.map(({ key }) => [key, { minimum: emptyRequirement(), recommended: emptyRequirement() }]),
  ) as ListingValues["requirements"];

export function emptyListing(): ListingValues {
  return {
    title: "",
    slug: "",
    shortDescription: "",
    description: "",
    developer: "",
    publisher: "",
    genres: [],
    tags: [],
    audioLanguages: [],
    textLanguages: [],
    releaseStatus: "released",
    contentRating: "",
    releaseDate: "",
    earlyAccess: false,
    price: "",
    originalPrice: "",
    talvoPrice: "",
    platforms: { windows: false, macos: false, android: false, ios: false },
    androidUrl: "",
    iosUrl: "",
    requirements: emptyRequirements(),
    websiteUrl: "",
    supportUrl: "",
    communityId: "",
    copyright: "",
  };
}

/** A trimmed text, or nothing when blank. */
const optionalText = (text: string) => text.trim() || undefined;

function requirementFrom(input: RequirementInput): RequirementValues {
  const { additionalNotes, ...fields } = input;
  const notes = optionalText(additionalNotes);
  return { ...fields, ...(notes && { additionalNotes: notes }) };
}

function requirementsFrom(values: ListingValues): GameListing["systemRequirements"] {
  const result: Partial<Record<ListingPlatform, PlatformRequirements>> = {};
  for (const { key } of LISTING_PLATFORMS) {
    const entry = values.requirements[key];
    if (!values.platforms[key] || !entry) continue;
    if (!entry.minimum.os.trim() && !entry.minimum.processor.trim()) continue;
    result[key] = {
      minimum: requirementFrom(entry.minimum),
      ...(entry.recommended.os.trim() && { recommended: requirementFrom(entry.recommended) }),
    };
  }
  return Object.keys(result).length > 0 ? result : undefined;
}

/** The listing the backend stores; optional texts are left out when blank. */
export function listingFromValues(values: ListingValues): GameListing {
  const platforms = values.platforms;
  const listing: GameListing = {
    title: values.title.trim(),
    slug: values.slug.trim(),
    shortDescription: values.shortDescription.trim(),
    description: values.description.trim(),
    developer: values.developer.trim(),
    publisher: values.publisher.trim(),
    genres: values.genres,
    tags: values.tags,
    releaseStatus: values.releaseStatus,
    earlyAccess: values.earlyAccess,
    price: centsFromInput(values.price),
    platforms: {
      windows: platforms.windows,
      macos: platforms.macos,
      android: platforms.android,
      ios: platforms.ios,
      ...(platforms.android && optionalText(values.androidUrl) && { androidUrl: values.androidUrl.trim() }),
      ...(platforms.ios && optionalText(values.iosUrl) && { iosUrl: values.iosUrl.trim() }),
    },
  };
  const optional: Partial<GameListing> = {
    contentRating: optionalText(values.contentRating),
    copyright: optionalText(values.copyright),
    releaseDate: optionalText(values.releaseDate),
    originalPrice: values.originalPrice.trim() ? centsFromInput(values.originalPrice) : undefined,
    talvoPrice: tokensFromInput(values.talvoPrice),
    systemRequirements: requirementsFrom(values),
    websiteUrl: optionalText(values.websiteUrl),
    supportUrl: optionalText(values.supportUrl),
    communityId: optionalText(values.communityId),
  };
  if (values.audioLanguages.length > 0 || values.textLanguages.length > 0) {
    optional.languages = { audio: values.audioLanguages, text: values.textLanguages };
  }
  for (const [key, value] of Object.entries(optional)) {
    if (value !== undefined) (listing as unknown as Record<string, unknown>)[key] = value;
  }
  return listing;
}

function requirementInput(values?: RequirementValues): RequirementInput {
  return { ...emptyRequirement(), ...values, additionalNotes: values?.additionalNotes ?? "" };
}

/** A stored listing as form values, for editing. */
export function valuesFromListing(game: GameListing): ListingValues {
  const requirements = emptyRequirements();
  for (const [key, entry] of Object.entries(game.systemRequirements ?? {}) as [PlatformKey, PlatformRequirements][]) {
    if (key === "linux") continue;
    requirements[key] = { minimum: requirementInput(entry.minimum), recommended: requirementInput(entry.recommended) };
  }
  return {
    ...emptyListing(),
    title: game.title,
    slug: game.slug,
    shortDescription: game.shortDescription,
    description: game.description,
    developer: game.developer,
    publisher: game.publisher,
    genres: game.genres,
    tags: game.tags,
    audioLanguages: game.languages?.audio ?? [],
    textLanguages: game.languages?.text ?? [],
    releaseStatus: game.releaseStatus,
    contentRating: game.contentRating ?? "",
    releaseDate: game.releaseDate ?? "",
    earlyAccess: game.earlyAccess,
    price: inputFromCents(game.price),
    originalPrice: inputFromCents(game.originalPrice),
    talvoPrice: game.talvoPrice === undefined ? "" : String(game.talvoPrice),
    platforms: {
      windows: game.platforms.windows,
      macos: game.platforms.macos,
      android: game.platforms.android,
      ios: game.platforms.ios,
    },
    androidUrl: game.platforms.androidUrl ?? "",
    iosUrl: game.platforms.iosUrl ?? "",
    requirements,
    websiteUrl: game.websiteUrl ?? "",
    supportUrl: game.supportUrl ?? "",
    communityId: game.communityId ?? "",
    copyright: game.copyright ?? "",
  };
}
