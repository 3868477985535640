import { mentionSegments } from "../model/mentions";
import type { Mention } from "../model/postTypes";

/** Text with each "@<nickname>" of its mentions highlighted and carrying the mentioned profile's id. */
export function MentionText({ text, mentions }: { text: string; mentions: readonly Mention[] }) {
  return (
    <>
      {mentionSegments(text, mentions).map((segment, index) =>
        segment.mention ? (
          <span
            key={index}
            data-profile-id={segment.mention.profileId}
            className="text-brand-600 dark:text-brand-400 rounded bg-brand-500/10 font-medium"
          >
            {segment.text}
          </span>
        ) : (
          <span key={index}>{segment.text}</span>
        ),
      )}
    </>
  );
}
