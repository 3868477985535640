// The TALVO price of a bid or a listing: whole tokens only, with step buttons.
import { Minus, Plus } from "lucide-react";
import { useState } from "react";
import { inputClass } from "../../core/ui/TextField";
import { sanitizePriceInput, stepDown, stepUp } from "../format/bidStep";

export function PriceField({
  label,
  value,
  onChange,
  disabled,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  disabled?: boolean;
}) {
  const [notice, setNotice] = useState<string | null>(null);
  const number = Number(value) || 0;
  return (
    <div className="mt-4">
      <label htmlFor="nft-price" className="mb-1 block text-sm font-medium">
        {label}
      </label>
      <div className="flex items-center gap-2">
        <button
          type="button"
          aria-label="Decrease price"
          className="rounded-lg border border-zinc-300 p-2 disabled:opacity-40 dark:border-white/15"
          disabled={disabled || number <= 0}
          onClick={() => {
            setNotice(null);
            onChange(String(stepDown(number)));
          }}
        >
          <Minus className="size-4" />
        </button>
        <div className="relative flex-1">
          <input
            id="nft-price"
            inputMode="numeric"
            className={inputClass}
            value={value}
            disabled={disabled}
            onChange={(event) => {
              const { value: kept, notice: shown } = sanitizePriceInput(event.target.value);
              setNotice(shown);
              onChange(kept);
            }}
          />
          <span className="text-muted absolute top-1/2 right-3 -translate-y-1/2 text-sm">TALVO</span>
        </div>
        <button
          type="button"
          aria-label="Increase price"
          className="rounded-lg border border-zinc-300 p-2 disabled:opacity-40 dark:border-white/15"
          disabled={disabled}
          onClick={() => {
            setNotice(null);
            onChange(String(Math.min(stepUp(number), 100_000_000)));
          }}
        >
          <Plus className="size-4" />
        </button>
      </div>
      {notice && <p className="mt-1 text-xs text-amber-600">{notice}</p>}
    </div>
  );
}
