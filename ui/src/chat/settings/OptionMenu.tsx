import { Check, ChevronDown } from "lucide-react";
import { useRef, useState } from "react";
import { cn } from "../../core/ui/cn";
import { usePressOutside } from "../shared/usePressOutside";
import type { PreferenceOption } from "./preferenceOptions";

interface OptionMenuProps {
  label: string;
  value: string;
  options: PreferenceOption[];
  disabled: boolean;
  onChoose: (value: string) => void;
}

/** Shows the current option; opens the list of options, closing on a choice or a press outside. */
export function OptionMenu({ label, value, options, disabled, onChoose }: OptionMenuProps) {
  const [open, setOpen] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const current = options.find((option) => option.value === value);

  usePressOutside(rootRef, open, () => setOpen(false));

  return (
    <div ref={rootRef} className="relative">
      <button
        type="button"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={disabled}
        onClick={() => setOpen((was) => !was)}
        className="flex items-center gap-1 rounded-lg border border-zinc-200 px-2.5 py-1.5 text-sm disabled:opacity-50 dark:border-white/10"
      >
        {current?.label ?? value}
        <ChevronDown className="size-4" />
      </button>
      {open && (
        <ul role="listbox" aria-label={label} className="absolute right-0 z-10 mt-1 w-64 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-white/10 dark:bg-zinc-900">
          {options.map((option) => (
            <li key={option.value} role="option" aria-selected={option.value === value}>
              <button
                type="button"
                onClick={() => {
                  setOpen(false);
                  if (option.value !== value) onChoose(option.value);
                }}
                className={cn("flex w-full items-start gap-2 rounded-lg px-2.5 py-2 text-left hover:bg-zinc-100 dark:hover:bg-white/5")}
              >
                <span className="flex-1">
                  <span className="block text-sm font-medium">{option.label}</span>
                  <span className="text-muted block text-xs">{option.description}</span>
                </span>
                {option.value === value && <Check className="mt-0.5 size-4 text-brand-500" aria-label="Current" />}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
