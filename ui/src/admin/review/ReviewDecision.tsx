import { useMutation } from "convex/react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { api } from "../../core/backend/api";
import { PATHS } from "../../core/routes/paths";
import { Button } from "../../core/ui/Button";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";

const MISSING_REASON = "Provide a rejection reason so the developer can fix the issues.";

/** Approve, or reject with a reason; a decision returns to the dashboard, a failure stays with its message. */
export function ReviewDecision({ gameId, inReview }: { gameId: string; inReview: boolean }) {
  const approveGame = useMutation(api.games.approveGame);
  const rejectGame = useMutation(api.games.rejectGame);
  const navigate = useNavigate();
  const [working, setWorking] = useState<"approve" | "reject" | null>(null);
  const [rejecting, setRejecting] = useState(false);
  const [reason, setReason] = useState("");
  const [message, setMessage] = useState<string | null>(null);

  const decide = async (kind: "approve" | "reject", call: () => Promise<unknown>) => {
    setWorking(kind);
    setMessage(null);
    try {
      await call();
      void navigate(PATHS.DASHBOARD);
    } catch (error) {
      setMessage(failureText(error, "The decision could not be saved."));
      setWorking(null);
    }
  };

  const confirmRejection = () => {
    const trimmed = reason.trim();
    if (trimmed === "") {
      setMessage(MISSING_REASON);
      return;
    }
    void decide("reject", () => rejectGame({ gameId, reason: trimmed }));
  };

  const disabled = !inReview || working !== null;
  return (
    <section className="surface space-y-3 p-5" aria-label="Decision">
      <h2 className="text-lg font-semibold">Decision</h2>
      <div className="flex flex-wrap gap-2">
        <Button disabled={disabled} onClick={() => void decide("approve", () => approveGame({ gameId }))}>
          {working === "approve" ? "Working…" : "Approve"}
        </Button>
        <Button variant="outline" disabled={disabled} onClick={() => setRejecting(true)}>
          Reject…
        </Button>
      </div>
      {rejecting && (
        <div className="space-y-2">
          <textarea
            aria-label="Rejection reason"
            rows={4}
            placeholder="Explain what the developer needs to fix…"
            value={reason}
            onChange={(event) => setReason(event.target.value)}
            className="w-full rounded-lg border border-zinc-300 bg-transparent p-3 text-sm dark:border-white/15"
          />
          <div className="flex gap-2">
            <Button variant="primary" disabled={disabled} onClick={confirmRejection}>
              {working === "reject" ? "Working…" : "Confirm rejection"}
            </Button>
            <Button
              variant="ghost"
              disabled={working !== null}
              onClick={() => {
                setRejecting(false);
                setMessage(null);
              }}
            >
              Cancel
            </Button>
          </div>
        </div>
      )}
      {message && (
        <p role="alert" className="text-sm text-red-600 dark:text-red-400">
          {message}
        </p>
      )}
    </section>
  );
}
