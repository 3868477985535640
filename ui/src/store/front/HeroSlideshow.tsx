import { ChevronLeft, ChevronRight } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useState } from "react";
import { Link } from "react-router";
import { useDecorationMoving } from "../../core/background/backgroundActivity";
import { ExternalLink } from "../../core/host/ExternalLink";
import { cn } from "../../core/ui/cn";
import { HeroArt } from "./HeroArt";
import { HERO_SLIDES, type HeroSlide } from "./heroSlides";
import { useSlideshow } from "./useSlideshow";

const ACTION = "inline-flex h-11 items-center rounded-xl px-5 text-sm font-semibold transition-colors";

/**
 * The store's promotional slides: every 6 s, paused under the pointer and while the page is at rest
 * (each tick repaints the hero, which on software GL costs a fifth of a core), with dots and arrows.
 */
export function HeroSlideshow() {
  const [hovered, setHovered] = useState(false);
  const moving = useDecorationMoving();
  const { index, progress, go, next, previous } = useSlideshow(HERO_SLIDES.length, hovered || !moving);
  const slide = HERO_SLIDES[index];

  return (
    <section
      aria-roledescription="carousel"
      aria-label="Highlights"
      className="group/hero relative overflow-hidden rounded-3xl bg-zinc-900 text-white shadow-xl"
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
    >
      <div className="relative aspect-[4/3] sm:aspect-[2/1] lg:aspect-auto lg:h-[26rem]">
        <AnimatePresence initial={false} mode="popLayout">
          <motion.div
            key={slide.id}
            className="absolute inset-0"
            initial={{ opacity: 0 }}
            animate={{ opacity: 1 }}
            exit={{ opacity: 0 }}
            transition={{ duration: 0.5 }}
          >
            <HeroArt scene={slide.scene} />
            <div className="absolute inset-0 bg-linear-to-r from-black/70 via-black/30 to-transparent" />
            <SlideText slide={slide} />
          </motion.div>
        </AnimatePresence>
        {[
          { label: "Previous slide", onClick: previous, Icon: ChevronLeft, side: "left-3" },
          { label: "Next slide", onClick: next, Icon: ChevronRight, side: "right-3" },
        ].map(({ label, onClick, Icon, side }) => (
          <button
            key={label}
            type="button"
            aria-label={label}
            onClick={onClick}
            className={cn(
              "absolute top-1/2 inline-flex size-10 -translate-y-1/2 items-center justify-center rounded-full bg-black/40 opacity-0 backdrop-blur transition-opacity group-hover/hero:opacity-100 focus-visible:opacity-100",
              side,
            )}
          >
            <Icon className="size-5" />
          </button>
        ))}
      </div>
      <div className="absolute bottom-4 left-6 flex gap-3 sm:left-10">
        {HERO_SLIDES.map((dot, position) => (
          <button
            key={dot.id}
            type="button"
            aria-label={`Slide ${position + 1}: ${dot.title}`}
            aria-current={position === index}
            onClick={() => go(position)}
            className="flex flex-col items-center gap-1.5 py-1"
          >
            <span className={cn("size-2.5 rounded-full", position === index ? "bg-white" : "bg-white/40")} />
            <span className="block h-0.5 w-8 overflow-hidden rounded bg-white/20">
              {position === index && (
                <span
                  className="block h-full bg-white transition-[width] duration-100 ease-linear"
                  style={{ width: `${progress * 100}%` }}
                />
              )}
            </span>
          </button>
        ))}
      </div>
    </section>
  );
}

function SlideText({ slide }: { slide: HeroSlide }) {
  const primary = cn(ACTION, "bg-white text-zinc-900 hover:bg-zinc-200");
  const secondary = cn(ACTION, "bg-white/15 text-white backdrop-blur hover:bg-white/25");
  return (
    <div className="absolute inset-y-0 left-0 flex max-w-xl flex-col justify-center gap-3 p-6 sm:p-10">
      <span className="w-fit rounded-full bg-white/15 px-3 py-1 text-xs font-semibold tracking-wide uppercase backdrop-blur">
        {slide.badge}
      </span>
      <h2 className="text-3xl font-extrabold tracking-tight sm:text-5xl">{slide.title}</h2>
      <p className="text-sm text-zinc-200 sm:text-lg">{slide.subtitle}</p>
      <div className="mt-2 flex flex-wrap gap-3">
        {slide.external ? (
          <ExternalLink href={slide.target} className={primary}>
            {slide.linkText}
          </ExternalLink>
        ) : (
          <Link to={slide.target} className={primary}>
            {slide.linkText}
          </Link>
        )}
        {slide.appStoreUrl && (
          <ExternalLink href={slide.appStoreUrl} className={secondary}>
            App Store
          </ExternalLink>
        )}
        {slide.clubUrl && (
          <ExternalLink href={slide.clubUrl} className={secondary}>
            Club home
          </ExternalLink>
        )}
      </div>
    </div>
  );
}
