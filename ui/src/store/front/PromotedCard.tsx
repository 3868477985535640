import { motion, useMotionValue, useSpring } from "motion/react";
import type { PointerEvent } from "react";
import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { formatPrice } from "../../launcher/format/formatters";
import { saleOf } from "../cards/saleOf";
import type { StoreGame } from "../cards/storeGame";
import { tiltTowards } from "./tilt";

const SPRING = { stiffness: 200, damping: 20 };

/** A promoted game: banner, badges, text and "Learn More", tilting slightly towards the pointer. */
export function PromotedCard({ game }: { game: StoreGame }) {
  const rotateX = useSpring(useMotionValue(0), SPRING);
  const rotateY = useSpring(useMotionValue(0), SPRING);
  const sale = saleOf(game);
  const banner = game.bannerImageUrl ?? game.thumbnailUrl;

  const follow = (event: PointerEvent<HTMLElement>) => {
    const tilt = tiltTowards({ x: event.clientX, y: event.clientY }, event.currentTarget.getBoundingClientRect());
    rotateX.set(tilt.rotateX);
    rotateY.set(tilt.rotateY);
  };
  const level = () => {
    rotateX.set(0);
    rotateY.set(0);
  };

  return (
    <div style={{ perspective: 1200 }} className="h-full">
      <motion.article
        onPointerMove={follow}
        onPointerLeave={level}
        style={{ rotateX, rotateY }}
        className="relative grid h-full overflow-hidden rounded-2xl bg-zinc-900 text-white shadow-xl md:grid-cols-[3fr_2fr]"
        data-testid="promoted-card"
      >
        <div className="relative aspect-video">
          {banner && (
            <img
              src={assetUrl(banner)}
              alt=""
              draggable={false}
              loading="lazy"
              className="absolute inset-0 size-full object-cover"
            />
          )}
          <div className="absolute inset-0 bg-linear-to-r from-transparent to-zinc-900/80 max-md:hidden" />
        </div>
        <div className="flex flex-col gap-3 p-6">
          <div className="flex gap-2">
            <span className="rounded-full bg-brand-600 px-2.5 py-0.5 text-xs font-semibold">Featured</span>
            {sale && (
              <span className="rounded-full bg-emerald-600 px-2.5 py-0.5 text-xs font-semibold">-{sale.percent}%</span>
            )}
          </div>
          <h3 className="text-2xl font-bold">{game.title}</h3>
          <p className="text-sm text-zinc-300">{game.genres.slice(0, 3).join(" · ")}</p>
          <p className="line-clamp-3 text-sm text-zinc-200">{game.shortDescription}</p>
          <div className="mt-auto flex items-center justify-between gap-4 pt-2">
            <span className="text-lg font-semibold">{game.price === 0 ? "Free to Play" : formatPrice(game.price)}</span>
            <Link
              to={gameDetail(game.slug)}
              draggable={false}
              className="rounded-xl bg-white px-4 py-2 text-sm font-semibold text-zinc-900 hover:bg-zinc-200"
            >
              Learn More
            </Link>
          </div>
        </div>
      </motion.article>
    </div>
  );
}
