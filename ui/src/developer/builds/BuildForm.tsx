import { useMutation } from "convex/react";
import { useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { Button } from "../../core/ui/Button";
import { inputClass, TextField } from "../../core/ui/TextField";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import type { BuildPlatform } from "../model/types";
import { ErrorText } from "../ui/PortalSection";
import { buildFromDraft, emptyBuildDraft, missingBuildItems, type BuildDraft } from "./buildDraft";
import { useBuildFile } from "./useBuildFile";

const ARCHIVE_ACCEPT = ".zip,.gz,.tar,.7z,.dmg";
const LAUNCH_PLACEHOLDERS: Partial<Record<BuildPlatform, string>> = {
  macos: "Game.app",
  windows: "bin\\Game.exe",
  linux: "bin/game",
};

interface BuildFormProps {
  gameId: string;
  platform: BuildPlatform;
  hasCurrent: boolean;
  onClose: () => void;
}

/** A new version of one platform's build: uploaded to the store or linked from elsewhere. */
export function BuildForm({ gameId, platform, hasCurrent, onClose }: BuildFormProps) {
  const addBuild = useMutation(api.games.addBuild);
  const buildFile = useBuildFile(gameId, platform);
  const fileInput = useRef<HTMLInputElement>(null);
  const [draft, setDraft] = useState<BuildDraft>(emptyBuildDraft);
  const [candidates, setCandidates] = useState<string[]>([]);
  const [installDetected, setInstallDetected] = useState(false);
  const [saving, setSaving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const isAndroid = platform === "android";
  const change = (values: Partial<BuildDraft>) => setDraft((current) => ({ ...current, ...values }));

  const chooseFile = (file: File | undefined) => {
    if (!file) return;
    if (!draft.version.trim()) {
      buildFile.setFailure("Enter a version before uploading the build.");
      return;
    }
    setCandidates([]);
    setInstallDetected(false);
    change({ uploaded: undefined, sha256: "", downloadSize: String(file.size), ...(isAndroid && { launchPath: file.name }) });
    void buildFile.start(file, draft.version.trim(), {
      uploaded: (found) => {
        setCandidates(found.candidates);
        setInstallDetected(found.installSize !== undefined);
        setDraft((current) => ({
          ...current,
          uploaded: { storageKey: found.storageKey, fileName: found.fileName },
          downloadSize: String(found.fileSize),
          ...(found.installSize !== undefined && { installSize: String(found.installSize) }),
          ...(!current.launchPath.trim() && found.candidates[0] && { launchPath: found.candidates[0] }),
        }));
      },
      hashed: (sha256) => change({ sha256 }),
    });
  };

  const cancel = () => {
    buildFile.reset();
    setDraft(emptyBuildDraft());
    setCandidates([]);
    onClose();
  };

  const save = async () => {
    const missing = missingBuildItems(draft, platform);
    if (missing.length > 0) return setFailure(`Missing: ${missing.join(", ")}`);
    setSaving(true);
    setFailure(null);
    try {
      await addBuild({ gameId, ...buildFromDraft(draft, platform) });
      buildFile.reset();
      setDraft(emptyBuildDraft());
      setCandidates([]);
      onClose();
    } catch (error) {
      setFailure(failureText(error, "Something went wrong. Please try again."));
    } finally {
      setSaving(false);
    }
  };

  const hosted = draft.distribution === "hosted";
  const uploadedSize = hosted && (draft.uploaded !== undefined || buildFile.uploadProgress !== null);
  return (
    <div className="space-y-4 rounded-xl border border-zinc-200 p-4 dark:border-white/10">
      <div className="flex gap-4 text-sm" role="radiogroup" aria-label="Distribution">
        {(
          [
            ["hosted", "Upload to store"],
            ["external", "External download link"],
          ] as const
        ).map(([value, label]) => (
          <label key={value} className="flex items-center gap-2">
            <input
              type="radio"
              name={`distribution-${platform}`}
              checked={draft.distribution === value}
              onChange={() => change({ distribution: value })}
            />
            {label}
          </label>
        ))}
      </div>
      <div className="grid gap-4 md:grid-cols-2">
        <TextField label="Version *" placeholder="1.0.0" value={draft.version} onChange={(e) => change({ version: e.target.value })} />
        {!isAndroid && (
          <div>
            <TextField
              label="Launch Path *"
              placeholder={LAUNCH_PLACEHOLDERS[platform]}
              value={draft.launchPath}
              onChange={(e) => change({ launchPath: e.target.value })}
            />
            {candidates.length > 0 && (
              <label className="mt-2 block text-xs">
                <span className="text-muted">
                  {candidates.length} executable{candidates.length === 1 ? "" : "s"} detected — pick one
                </span>
                <select
                  className={inputClass}
                  value={candidates.includes(draft.launchPath) ? draft.launchPath : ""}
                  onChange={(e) => change({ launchPath: e.target.value })}
                >
                  <option value="" disabled>
                    —
                  </option>
                  {candidates.map((candidate) => (
                    <option key={candidate}>{candidate}</option>
                  ))}
                </select>
              </label>
            )}
          </div>
        )}
      </div>
      {hosted ? (
        <div className="text-sm">
          <span className="mb-1 block font-medium">{isAndroid ? "APK file *" : "Build archive *"}</span>
          <input
            ref={fileInput}
            type="file"
            hidden
            accept={isAndroid ? ".apk" : ARCHIVE_ACCEPT}
            aria-label={isAndroid ? "APK file" : "Build archive"}
            onChange={(event) => {
              chooseFile(event.target.files?.[0]);
              event.target.value = "";
            }}
          />
          <Button variant="outline" size="sm" onClick={() => fileInput.current?.click()}>
            Choose file
          </Button>
          <p className="text-muted mt-1 text-xs">Enter the version first.</p>
          {buildFile.uploadProgress !== null && (
            <p role="status" className="mt-1">
              {draft.uploaded ? "Uploaded" : `Uploading… ${Math.round(buildFile.uploadProgress * 100)}%`}
            </p>
          )}
          {buildFile.uploadProgress !== null && !draft.uploaded && (
            <progress className="w-full" max={1} value={buildFile.uploadProgress} aria-label="Upload progress" />
          )}
          <ErrorText>{buildFile.failure}</ErrorText>
        </div>
      ) : (
        <TextField label="Download URL *" value={draft.downloadUrl} onChange={(e) => change({ downloadUrl: e.target.value })} />
      )}
      <div className="grid gap-4 md:grid-cols-2">
        <TextField
          label="Download Size (bytes) *"
          inputMode="numeric"
          readOnly={uploadedSize}
          value={draft.downloadSize}
          onChange={(e) => change({ downloadSize: e.target.value })}
        />
        <TextField
          label="Install Size (bytes)"
          inputMode="numeric"
          hint={
            <span className="text-muted text-xs">
              {installDetected ? "Auto-detected from archive contents" : "defaults to download size"}
            </span>
          }
          value={draft.installSize}
          onChange={(e) => change({ installSize: e.target.value })}
        />
      </div>
      <TextField
        label={buildFile.hashing ? `SHA-256 * — computing… ${Math.round((buildFile.hashProgress ?? 0) * 100)}%` : "SHA-256 *"}
        value={draft.sha256}
        readOnly={buildFile.hashing}
        onChange={(e) => change({ sha256: e.target.value })}
      />
      <label className="block text-sm">
        <span className="mb-1 block font-medium">Release Notes</span>
        <textarea
          rows={3}
          className={`${inputClass} h-auto py-2`}
          value={draft.releaseNotes}
          onChange={(e) => change({ releaseNotes: e.target.value })}
        />
      </label>
      <ErrorText>{failure}</ErrorText>
      <div className="flex justify-end gap-2">
        <Button variant="secondary" onClick={cancel}>
          Cancel
        </Button>
        <Button onClick={save} disabled={saving || buildFile.hashing}>
          {saving ? "Saving…" : hasCurrent ? "Add version" : "Save build"}
        </Button>
      </div>
    </div>
  );
}
