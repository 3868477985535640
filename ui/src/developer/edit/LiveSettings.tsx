import { useMutation } from "convex/react";
import { useState, type FormEvent } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { TextField } from "../../core/ui/TextField";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import { centsFromInput, inputFromCents, tokensFromInput } from "../listing/money";
import type { DeveloperGame } from "../model/types";
import { ErrorText, PortalSection } from "../ui/PortalSection";

/** What a live game may still change: prices and links. */
export function LiveSettings({ game }: { game: DeveloperGame }) {
  const updateApprovedGame = useMutation(api.games.updateApprovedGame);
  const [price, setPrice] = useState(inputFromCents(game.price));
  const [originalPrice, setOriginalPrice] = useState(inputFromCents(game.originalPrice));
  const [talvoPrice, setTalvoPrice] = useState(game.talvoPrice === undefined ? "" : String(game.talvoPrice));
  const [websiteUrl, setWebsiteUrl] = useState(game.websiteUrl ?? "");
  const [supportUrl, setSupportUrl] = useState(game.supportUrl ?? "");
  const [busy, setBusy] = useState(false);
  const [outcome, setOutcome] = useState<{ saved: boolean; text: string } | null>(null);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    setBusy(true);
    setOutcome(null);
    try {
      const talvo = tokensFromInput(talvoPrice);
      await updateApprovedGame({
        gameId: game._id,
        price: centsFromInput(price),
        ...(originalPrice.trim() && { originalPrice: centsFromInput(originalPrice) }),
        ...(talvo !== undefined && { talvoPrice: talvo }),
        ...(game.communityId && { communityId: game.communityId }),
        ...(websiteUrl.trim() && { websiteUrl: websiteUrl.trim() }),
        ...(supportUrl.trim() && { supportUrl: supportUrl.trim() }),
      });
      setOutcome({ saved: true, text: "Changes saved successfully." });
    } catch (error) {
      setOutcome({ saved: false, text: failureText(error, "Something went wrong. Please try again.") });
    } finally {
      setBusy(false);
    }
  };

  return (
    <PortalSection
      title="Live Settings"
      description="Price, links and community fields can be updated on a live game. All other fields require resubmission."
    >
      <form onSubmit={save} className="space-y-4">
        <div className="grid gap-4 md:grid-cols-3">
          <TextField label="Price (USD)" inputMode="decimal" value={price} onChange={(e) => setPrice(e.target.value)} />
          <TextField
            label="Original Price"
            hint={<span className="text-muted text-xs">(optional — shows a strikethrough)</span>}
            inputMode="decimal"
            value={originalPrice}
            onChange={(e) => setOriginalPrice(e.target.value)}
          />
          <TextField
            label="TALVO Price"
            hint={<span className="text-muted text-xs">(optional — on-chain token price)</span>}
            inputMode="decimal"
            value={talvoPrice}
            onChange={(e) => setTalvoPrice(e.target.value)}
          />
          <TextField label="Website URL" value={websiteUrl} onChange={(e) => setWebsiteUrl(e.target.value)} />
          <TextField label="Support URL" value={supportUrl} onChange={(e) => setSupportUrl(e.target.value)} />
        </div>
        {outcome &&
          (outcome.saved ? (
            <p role="status" className="text-sm text-emerald-600 dark:text-emerald-400">
              {outcome.text}
            </p>
          ) : (
            <ErrorText>{outcome.text}</ErrorText>
          ))}
        <Button type="submit" disabled={busy}>
          {busy ? "Saving…" : "Save changes"}
        </Button>
      </form>
    </PortalSection>
  );
}
