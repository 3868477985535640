import { Monitor, Moon, Sun } from "lucide-react";
import { Tooltip } from "radix-ui";
import { themeStore, type Theme } from "../stores/themeStore";
import { cn } from "../ui/cn";

const CHOICES: { theme: Theme; label: string; Icon: typeof Sun }[] = [
  { theme: "light", label: "Light", Icon: Sun },
  { theme: "system", label: "System", Icon: Monitor },
  { theme: "dark", label: "Dark", Icon: Moon },
];

export function ThemeSwitcher() {
  const theme = themeStore((state) => state.theme);
  const setTheme = themeStore((state) => state.setTheme);
  return (
    <Tooltip.Provider delayDuration={300}>
      <div role="group" aria-label="Theme" className="inline-flex rounded-full border border-zinc-200 p-0.5 dark:border-white/10">
        {CHOICES.map(({ theme: choice, label, Icon }) => (
          <Tooltip.Root key={choice}>
            <Tooltip.Trigger asChild>
              <button
                type="button"
                aria-label={label}
                aria-pressed={theme === choice}
                onClick={() => setTheme(choice)}
                className={cn(
                  "rounded-full p-1.5 transition-colors",
                  theme === choice
                    ? "bg-brand-600 text-white"
                    : "text-zinc-500 hover:text-zinc-900 dark:text-zinc-400 dark:hover:text-white",
                )}
              >
                <Icon className="size-4" />
              </button>
            </Tooltip.Trigger>
            <Tooltip.Portal>
              <Tooltip.Content sideOffset={6} className="rounded-md bg-zinc-900 px-2 py-1 text-xs text-white">
                {label}
              </Tooltip.Content>
            </Tooltip.Portal>
          </Tooltip.Root>
        ))}
      </div>
    </Tooltip.Provider>
  );
}
