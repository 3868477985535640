import { FolderOpen } from "lucide-react";
import { useState, type FormEvent } from "react";
import { pickFolder } from "../../core/host/dialogs";
import { installStore } from "../../core/stores/installStore";
import { Button } from "../../core/ui/Button";
import { FieldError, inputClass } from "../../core/ui/TextField";
import { errorText } from "../install/installer";
import { MAX_PARALLEL_DOWNLOADS, MIN_PARALLEL_DOWNLOADS } from "../install/downloadQueue";
import { applyDownloadLimit } from "./applyDownloadLimit";
import { parseDownloadLimit } from "./downloadLimit";
import { launcherSettingsStore } from "./launcherSettingsStore";

const PARALLEL_CHOICES = Array.from(
  { length: MAX_PARALLEL_DOWNLOADS - MIN_PARALLEL_DOWNLOADS + 1 },
  (_, index) => MIN_PARALLEL_DOWNLOADS + index,
);

const LABEL = "mb-1 block text-sm font-medium text-zinc-700 dark:text-zinc-300";

/** Download limit, parallel downloads and the default install folder; saved together. */
export function LauncherSettingsForm({ onDone }: { onDone: () => void }) {
  const stored = launcherSettingsStore.getState();
  const [limited, setLimited] = useState(stored.downloadLimitMBps !== null);
  const [limitText, setLimitText] = useState(stored.downloadLimitMBps === null ? "" : String(stored.downloadLimitMBps));
  const [parallel, setParallel] = useState(stored.parallelDownloads);
  const [installRoot, setInstallRoot] = useState(installStore.getState().defaultInstallRoot);
  const [limitError, setLimitError] = useState<string | null>(null);
  const [saveError, setSaveError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const browse = async () => {
    try {
      const chosen = await pickFolder({ title: "Choose install location", defaultPath: installRoot ?? undefined });
      if (chosen) setInstallRoot(chosen);
    } catch (error) {
      console.error("Failed to open the folder picker:", error);
    }
  };

  const save = async (event: FormEvent) => {
    event.preventDefault();
    let limit: number | null = null;
    if (limited) {
      const parsed = parseDownloadLimit(limitText);
      if (!parsed.ok) {
        setLimitError(parsed.error);
        return;
      }
      limit = parsed.megabytesPerSecond;
    }
    setLimitError(null);
    setSaveError(null);
    setSaving(true);
    try {
      await applyDownloadLimit(limit);
    } catch (error) {
      // Nothing is stored, so the setting never claims a limit the host did not take.
      setSaveError(errorText(error) || "Could not apply the download limit.");
      setSaving(false);
      return;
    }
    const settings = launcherSettingsStore.getState();
    settings.setDownloadLimit(limit);
    settings.setParallelDownloads(parallel);
    installStore.getState().setDefaultInstallRoot(installRoot);
    setSaving(false);
    onDone();
  };

  return (
    <form className="mt-6 space-y-5" onSubmit={(event) => void save(event)} noValidate>
      <fieldset>
        <legend className={LABEL}>Download speed</legend>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={limited} onChange={(event) => setLimited(event.target.checked)} />
          Limit download speed
        </label>
        <div className="mt-2 flex items-center gap-2">
          <input
            aria-label="Download limit in MB/s"
            inputMode="decimal"
            disabled={!limited}
            value={limitText}
            placeholder="e.g. 5"
            aria-invalid={limitError ? true : undefined}
            onChange={(event) => setLimitText(event.target.value)}
            className={`${inputClass} max-w-32 disabled:opacity-50`}
          />
          <span className="text-muted text-sm">MB/s</span>
        </div>
        <FieldError message={limitError ?? undefined} />
      </fieldset>

      <div>
        <label className={LABEL} htmlFor="parallel-downloads">
          Downloads at the same time
        </label>
        <select
          id="parallel-downloads"
          value={parallel}
          onChange={(event) => setParallel(Number(event.target.value))}
          className={`${inputClass} max-w-32`}
        >
          {PARALLEL_CHOICES.map((count) => (
            <option key={count} value={count}>
              {count}
            </option>
          ))}
        </select>
        <p className="text-muted mt-1 text-xs">Further downloads wait in the queue.</p>
      </div>

      <div>
        <label className={LABEL} htmlFor="default-install-folder">
          Default install folder
        </label>
        <div className="flex gap-2">
          <input
            id="default-install-folder"
            readOnly
            value={installRoot ?? "The program's data folder"}
            className={`${inputClass} min-w-0 flex-1`}
          />
          <Button variant="outline" onClick={() => void browse()}>
            <FolderOpen className="size-4" />
            Browse
          </Button>
        </div>
      </div>

      <FieldError message={saveError ?? undefined} />
      <div className="flex justify-end gap-3">
        <Button variant="secondary" onClick={onDone}>
          Cancel
        </Button>
        <Button type="submit" disabled={saving}>
          Save
        </Button>
      </div>
    </form>
  );
}
