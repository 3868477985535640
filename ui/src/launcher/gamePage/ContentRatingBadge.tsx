import { ShieldCheck } from "lucide-react";
import { contentRatingBucket, RATING_BADGES, type RatingBucket } from "./contentRating";

const BUCKET_COLOURS: Record<RatingBucket, string> = {
  "3": "bg-emerald-500",
  "7": "bg-lime-500",
  "12": "bg-amber-500",
  "16": "bg-orange-500",
  "18": "bg-red-600",
  NR: "bg-zinc-500",
};

export function ContentRatingBadge({ rating }: { rating?: string }) {
  const bucket = contentRatingBucket(rating);
  const { headline, descriptor } = RATING_BADGES[bucket];
  return (
    <div className="flex items-center gap-3 rounded-xl border border-zinc-200 p-3 dark:border-white/10">
      <span
        aria-hidden
        className={`flex size-10 shrink-0 items-center justify-center rounded-lg text-sm font-bold text-white ${BUCKET_COLOURS[bucket]}`}
      >
        {bucket === "NR" ? <ShieldCheck className="size-5" /> : `${bucket}+`}
      </span>
      <span className="leading-tight">
        <span className="block text-sm font-semibold">{headline}</span>
        <span className="text-muted block text-xs">{descriptor}</span>
      </span>
    </div>
  );
}
