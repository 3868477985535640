import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { activeMention, insertMention, suggestMentions } from "../model/mentions";
import type { Mention, MentionCandidate } from "../model/postTypes";

/** A text field that offers mentions as "@" is typed and remembers the ones chosen. */
export function useMentionInput(candidates: readonly MentionCandidate[]) {
  const field = useRef<HTMLTextAreaElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const [text, setText] = useState("");
  const [suggestions, setSuggestions] = useState<MentionCandidate[]>([]);
  const [remembered, setRemembered] = useState<ReadonlyMap<string, Mention>>(new Map());
  const pendingCaret = useRef<number | null>(null);

  const edit = (value: string, caret: number) => {
    setText(value);
    const partial = activeMention(value.slice(0, caret));
    setSuggestions(partial ? suggestMentions(candidates, partial.query) : []);
  };

  const choose = (candidate: MentionCandidate) => {
    const caret = field.current?.selectionStart ?? text.length;
    const next = insertMention(text, caret, candidate.nickname);
    setText(next.text);
    setSuggestions([]);
    setRemembered((current) =>
      new Map(current).set(candidate.nickname, { profileId: candidate.profileId, nickname: candidate.nickname }),
    );
    pendingCaret.current = next.caret;
  };

  useLayoutEffect(() => {
    if (pendingCaret.current === null || !field.current) return;
    field.current.focus();
    field.current.setSelectionRange(pendingCaret.current, pendingCaret.current);
    pendingCaret.current = null;
  });

  // A press outside the field and the list, or Escape, closes the suggestions. Escape is caught on the
  // window before the surrounding dialog sees it, so it does not close the dialog too.
  useEffect(() => {
    if (suggestions.length === 0) return;
    const onPointerDown = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!list.current?.contains(target) && !field.current?.contains(target)) setSuggestions([]);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      setSuggestions([]);
    };
    document.addEventListener("pointerdown", onPointerDown);
    window.addEventListener("keydown", onKeyDown, true);
    return () => {
      document.removeEventListener("pointerdown", onPointerDown);
      window.removeEventListener("keydown", onKeyDown, true);
    };
  }, [suggestions.length]);

  const clear = () => {
    setText("");
    setSuggestions([]);
    setRemembered(new Map());
  };

  return {
    field,
    list,
    text,
    edit,
    suggestions,
    choose,
    remembered,
    clear,
  };
}
