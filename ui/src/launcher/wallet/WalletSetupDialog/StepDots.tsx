import { cn } from "../../../core/ui/cn";

/** Where the user is in a short sequence of steps. */
export function StepDots({ count, current }: { count: number; current: number }) {
  return (
    <ol className="mt-4 flex justify-center gap-2" aria-label={`Step ${current + 1} of ${count}`}>
      {Array.from({ length: count }, (_, index) => (
        <li
          key={index}
          aria-current={index === current ? "step" : undefined}
          className={cn(
            "h-2 rounded-full transition-all",
            index === current ? "bg-brand-500 w-6" : index < current ? "bg-brand-300 w-2" : "w-2 bg-zinc-300 dark:bg-white/20",
          )}
        />
      ))}
    </ol>
  );
}
