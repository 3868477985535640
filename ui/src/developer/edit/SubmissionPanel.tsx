import { useMutation } from "convex/react";
import { Check, Circle, Minus } from "lucide-react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { canSubmit } from "../games/gameStatus";
import type { DeveloperGame } from "../model/types";
import { ErrorText } from "../ui/PortalSection";
import { useOperation } from "../ui/useOperation";
import { submissionRequirements, type RequirementState } from "./submissionRequirements";

const MARKS: Record<RequirementState, typeof Check> = { done: Check, missing: Circle, notApplicable: Minus };

/** "Submit for review" and the list of what a submission needs. */
export function SubmissionPanel({ game }: { game: DeveloperGame }) {
  const submitForReview = useMutation(api.games.submitForReview);
  const { busy, failure, run } = useOperation();
  const submit = () => run(() => submitForReview({ gameId: game._id }), "Something went wrong. Please try again.");
  const buildsRequired = game.completeness?.buildsRequired ?? true;
  return (
    <div className="space-y-3 rounded-2xl border border-zinc-200 p-4 dark:border-white/10">
      <Button onClick={submit} disabled={busy || !canSubmit(game.status, game.completeness)}>
        {busy ? "Submitting…" : "Submit for review"}
      </Button>
      <ErrorText>{failure}</ErrorText>
      <div>
        <h3 className="text-sm font-semibold">Submission requirements</h3>
        {!buildsRequired && (
          <p className="text-muted text-xs">Upcoming title — builds aren't required until you mark it as released.</p>
        )}
        <ul className="mt-2 space-y-1 text-sm">
          {submissionRequirements(game).map(({ label, state }) => {
            const Mark = MARKS[state];
            return (
              <li key={label} data-state={state} className="flex items-center gap-2">
                <Mark className={state === "done" ? "size-4 text-emerald-500" : "size-4 text-zinc-400"} />
                <span className={state === "notApplicable" ? "text-muted line-through" : undefined}>{label}</span>
              </li>
            );
          })}
        </ul>
      </div>
    </div>
  );
}
