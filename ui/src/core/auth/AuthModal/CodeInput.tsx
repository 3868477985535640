import { useRef } from "react";
import { cn } from "../../ui/cn";

export const CODE_LENGTH = 6;

/** Keeps digits only, at most six. */
export function normaliseCode(text: string): string {
  return text.replace(/\D/g, "").slice(0, CODE_LENGTH);
}

interface CodeInputProps {
  value: string;
  onChange: (code: string) => void;
  /** Fired as soon as the sixth digit is entered. */
  onComplete?: (code: string) => void;
  disabled?: boolean;
}

/** Six cells over one numeric input, so typing, pasting and the system's code autofill all work. */
export function CodeInput({ value, onChange, onComplete, disabled }: CodeInputProps) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <div className="group relative mx-auto w-fit" onClick={() => input.current?.focus()}>
      <input
        ref={input}
        value={value}
        onChange={(event) => {
          const code = normaliseCode(event.target.value);
          if (code === value) return;
          onChange(code);
          if (code.length === CODE_LENGTH) onComplete?.(code);
        }}
        disabled={disabled}
        inputMode="numeric"
        autoComplete="one-time-code"
        aria-label="One-time code"
        autoFocus
        className="absolute inset-0 h-full w-full cursor-text opacity-0"
      />
      <div aria-hidden="true" className="flex gap-2">
        {Array.from({ length: CODE_LENGTH }, (_, index) => (
          <span
            key={index}
            className={cn(
              "flex size-12 items-center justify-center rounded-xl border text-xl font-semibold tabular-nums",
              index === Math.min(value.length, CODE_LENGTH - 1)
                ? "border-zinc-300 group-focus-within:border-brand-500 group-focus-within:ring-2 group-focus-within:ring-brand-500/30 dark:border-white/15"
                : "border-zinc-300 dark:border-white/15",
            )}
          >
            {value[index] ?? ""}
          </span>
        ))}
      </div>
    </div>
  );
}
