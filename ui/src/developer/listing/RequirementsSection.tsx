import { ChevronDown } from "lucide-react";
import { useState } from "react";
import type { UseFormRegister } from "react-hook-form";
import { TextField } from "../../core/ui/TextField";
import { PortalSection } from "../ui/PortalSection";
import { LISTING_PLATFORMS, type ListingPlatform, type ListingValues } from "./listingValues";

const DESKTOP_FIELDS = [
  ["os", "OS"],
  ["processor", "Processor"],
  ["memory", "Memory"],
  ["graphics", "Graphics"],
  ["storage", "Storage"],
] as const;

const MOBILE_FIELDS = [
  ["os", "OS Version"],
  ["processor", "Chipset"],
  ["memory", "Memory"],
  ["graphics", "GPU"],
  ["storage", "Storage"],
] as const;

interface RequirementsSectionProps {
  selected: ListingPlatform[];
  register: UseFormRegister<ListingValues>;
}

/** Minimum and recommended requirements per selected platform, one platform open at a time. */
export function RequirementsSection({ selected, register }: RequirementsSectionProps) {
  const [open, setOpen] = useState<ListingPlatform | null>(null);
  if (selected.length === 0) return null;
  return (
    <PortalSection
      title="System Requirements"
      description="Minimum is required; recommended is optional. Click a platform to expand."
    >
      <div className="space-y-2">
        {LISTING_PLATFORMS.filter(({ key }) => selected.includes(key)).map(({ key, label }) => {
          const fields = key === "android" || key === "ios" ? MOBILE_FIELDS : DESKTOP_FIELDS;
          const isOpen = open === key;
          return (
            <div key={key} className="rounded-xl border border-zinc-200 dark:border-white/10">
              <button
                type="button"
                aria-expanded={isOpen}
                onClick={() => setOpen(isOpen ? null : key)}
                className="flex w-full items-center justify-between px-4 py-3 text-left font-medium"
              >
                {label}
                <ChevronDown className={isOpen ? "size-4 rotate-180" : "size-4"} />
              </button>
              {isOpen && (
                <div className="grid gap-6 px-4 pb-4 md:grid-cols-2">
                  {(["minimum", "recommended"] as const).map((level) => (
                    <fieldset key={level} className="space-y-3">
                      <legend className="mb-2 text-sm font-semibold">
                        {level === "minimum" ? "Minimum" : "Recommended"}{" "}
                        {level === "recommended" && <span className="text-muted font-normal">Optional</span>}
                      </legend>
                      {fields.map(([field, fieldLabel]) => (
                        <TextField
                          key={field}
                          label={fieldLabel}
                          {...register(`requirements.${key}.${level}.${field}`)}
                        />
                      ))}
                      <TextField label="Additional Notes" {...register(`requirements.${key}.${level}.additionalNotes`)} />
                    </fieldset>
                  ))}
                </div>
              )}
            </div>
          );
        })}
      </div>
    </PortalSection>
  );
}
