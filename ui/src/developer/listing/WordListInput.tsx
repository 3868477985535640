import { X } from "lucide-react";
import { useId, useState, type KeyboardEvent } from "react";
import { inputClass } from "../../core/ui/TextField";
import { addWord } from "./wordList";

interface WordListInputProps {
  label: string;
  hint?: string;
  words: string[];
  onChange: (words: string[]) => void;
}

/** Free words: Enter or "," adds, Backspace in an empty box removes the last, leaving the box adds. */
export function WordListInput({ label, hint, words, onChange }: WordListInputProps) {
  const id = useId();
  const [typed, setTyped] = useState("");
  const commit = () => {
    onChange(addWord(words, typed));
    setTyped("");
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter" || event.key === ",") {
      event.preventDefault();
      commit();
    } else if (event.key === "Backspace" && typed === "" && words.length > 0) {
      onChange(words.slice(0, -1));
    }
  };
  return (
    <div>
      <label htmlFor={id} className="mb-1 block text-sm font-medium text-zinc-700 dark:text-zinc-300">
        {label} {hint && <span className="text-muted font-normal">({hint})</span>}
      </label>
      {words.length > 0 && (
        <ul className="mb-2 flex flex-wrap gap-1.5" aria-label={label}>
          {words.map((word) => (
            <li key={word} className="flex items-center gap-1 rounded-full bg-zinc-100 px-2.5 py-0.5 text-sm dark:bg-white/10">
              {word}
              <button
                type="button"
                aria-label={`Remove ${word}`}
                onClick={() => onChange(words.filter((other) => other !== word))}
              >
                <X className="size-3" />
              </button>
            </li>
          ))}
        </ul>
      )}
      <input
        id={id}
        className={inputClass}
        value={typed}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={onKeyDown}
        onBlur={commit}
      />
    </div>
  );
}
