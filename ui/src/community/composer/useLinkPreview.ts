import { useAction } from "convex/react";
import { useEffect, useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { firstLink } from "../model/firstLink";
import type { LinkPreview } from "../model/postTypes";

export const LINK_PREVIEW_DELAY_MS = 600;

/**
 * The preview of the first link in `content`, looked up 600 ms after the last edit. A newer edit cancels
 * a pending lookup; a dismissed link stays away until the text holds a different first link.
 */
export function useLinkPreview(content: string, initial: LinkPreview | null = null) {
  const fetchOgData = useAction(api.og.fetchOgData);
  const [preview, setPreview] = useState<LinkPreview | null>(initial);
  const shownFor = useRef<string | null>(initial?.url ?? null);
  const dismissed = useRef<string | null>(null);

  useEffect(() => {
    let cancelled = false;
    const timer = setTimeout(async () => {
      const link = firstLink(content);
      if (link === null) {
        shownFor.current = null;
        setPreview(null);
        return;
      }
      if (link === shownFor.current || link === dismissed.current) return;
      let found: LinkPreview | null = null;
      try {
        found = ((await fetchOgData({ url: link })) as LinkPreview | null) ?? null;
      } catch {
        found = null;
      }
      if (cancelled) return;
      shownFor.current = found ? link : null;
      setPreview(found);
    }, LINK_PREVIEW_DELAY_MS);
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, [content, fetchOgData]);

  const dismiss = () => {
    dismissed.current = shownFor.current ?? preview?.url ?? null;
    shownFor.current = null;
    setPreview(null);
  };

  return { preview, dismiss };
}
