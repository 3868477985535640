import { useEffect, useMemo, useState } from "react";

type Slot = { kind: "keep" } | { kind: "remove" } | { kind: "new"; file: File };

/** One profile image being edited: the stored one, a newly chosen file, or removed. */
export function useImageSlot(storedUrl: string | null | undefined) {
  const [slot, setSlot] = useState<Slot>({ kind: "keep" });
  const fileUrl = useMemo(() => (slot.kind === "new" ? URL.createObjectURL(slot.file) : null), [slot]);
  useEffect(() => () => void (fileUrl && URL.revokeObjectURL(fileUrl)), [fileUrl]);

  const previewUrl = slot.kind === "new" ? fileUrl : slot.kind === "remove" ? null : storedUrl || null;
  return {
    slot,
    previewUrl,
    choose: (file: File) => setSlot({ kind: "new", file }),
    remove: () => setSlot({ kind: "remove" }),
  };
}
