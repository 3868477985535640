import { useEffect, useState } from "react";
import { useModal } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";

const ROTATING_WORDS = ["PC games", "Mac games", "mobile apps"] as const;
const ROTATION_MS = 2400;

const BENEFITS = [
  ["Reach a global audience", "Your game in front of players everywhere the store is open, on desktop and mobile."],
  ["Effortless uploads", "Upload builds straight from the launcher, or link an external download."],
  ["Creator-first economics", "Keep 100% of your first $10M in net revenue per product every year."],
] as const;

function RotatingWord() {
  const [index, setIndex] = useState(0);
  useEffect(() => {
    const timer = window.setInterval(() => setIndex((current) => (current + 1) % ROTATING_WORDS.length), ROTATION_MS);
    return () => window.clearInterval(timer);
  }, []);
  return <span className="text-brand-500">{ROTATING_WORDS[index]}</span>;
}

/** The developer programme's landing page, open to everyone. */
export function DeveloperLandingScreen() {
  const { onOpen } = useModal();
  const signUp = (
    <Button size="lg" onClick={() => onOpen("DeveloperRequest")}>
      Sign up Today
    </Button>
  );
  return (
    <div className="mx-auto max-w-5xl space-y-16 px-4 py-12">
      <section className="space-y-6 text-center">
        <p className="text-brand-500 text-sm font-semibold tracking-wide uppercase">Open to all developers</p>
        <h1 className="text-4xl font-bold tracking-tight md:text-5xl">
          Publish your <RotatingWord /> to a global audience
        </h1>
        {signUp}
      </section>
      <section className="grid gap-6 rounded-3xl border border-zinc-200 p-8 md:grid-cols-2 dark:border-white/10">
        <div>
          <h2 className="text-2xl font-semibold">Keep 100% of your first $10M</h2>
          <p className="text-muted mt-2">
            Net revenue per product per year goes to you in full up to $10M. After that the split is 95% / 5%,
            and it resets annually per product.
          </p>
        </div>
        <p className="self-center text-5xl font-bold md:text-right">95% / 5%</p>
      </section>
      <section className="grid gap-6 md:grid-cols-3">
        {BENEFITS.map(([title, text]) => (
          <article key={title} className="rounded-2xl border border-zinc-200 p-6 dark:border-white/10">
            <h3 className="font-semibold">{title}</h3>
            <p className="text-muted mt-2 text-sm">{text}</p>
          </article>
        ))}
      </section>
      <section className="text-center">{signUp}</section>
    </div>
  );
}
