import { cn } from "../../core/ui/cn";

/** A row of rounded tabs; `options` pairs each value with its label. */
export function PillTabs<Value extends string>({
  options,
  value,
  onChange,
  label,
}: {
  options: readonly (readonly [Value, string])[];
  value: Value;
  onChange: (value: Value) => void;
  label: string;
}) {
  return (
    <div className="flex gap-1" role="tablist" aria-label={label}>
      {options.map(([option, text]) => (
        <button
          key={option}
          type="button"
          role="tab"
          aria-selected={value === option}
          className={cn("rounded-full px-3 py-1 text-sm", value === option ? "bg-brand-600 text-white" : "bg-zinc-100 dark:bg-white/10")}
          onClick={() => onChange(option)}
        >
          {text}
        </button>
      ))}
    </div>
  );
}
