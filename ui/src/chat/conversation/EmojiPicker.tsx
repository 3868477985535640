import { Smile } from "lucide-react";
import { useRef, useState } from "react";
import { usePressOutside } from "../shared/usePressOutside";
import { PICKER_EMOJI } from "./emojiSet";

/** A button that opens a grid of emoji; choosing one hands it over and closes the grid. */
export function EmojiPicker({ onPick, disabled }: { onPick: (emoji: string) => void; disabled?: boolean }) {
  const [open, setOpen] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);

  usePressOutside(rootRef, open, () => setOpen(false));

  return (
    <div ref={rootRef} className="relative">
      <button
        type="button"
        aria-label="Emoji"
        disabled={disabled}
        onClick={() => setOpen((was) => !was)}
        className="rounded-lg p-1.5 text-zinc-500 hover:bg-zinc-100 dark:hover:bg-white/10"
      >
        <Smile className="size-5" />
      </button>
      {open && (
        <div
          role="listbox"
          aria-label="Emoji"
          className="absolute bottom-full left-0 z-10 mb-2 grid max-h-56 w-72 grid-cols-8 gap-0.5 overflow-y-auto rounded-xl border border-zinc-200 bg-white p-2 shadow-lg dark:border-white/10 dark:bg-zinc-900"
        >
          {PICKER_EMOJI.map((emoji) => (
            <button
              key={emoji}
              type="button"
              role="option"
              aria-selected={false}
              onClick={() => {
                onPick(emoji);
                setOpen(false);
              }}
              className="rounded-md p-1 text-lg hover:bg-zinc-100 dark:hover:bg-white/10"
            >
              {emoji}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
