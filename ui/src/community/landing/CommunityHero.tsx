import { AnimatePresence, motion } from "motion/react";
import { useEffect, useState } from "react";

const WORDS = ["screenshots", "artwork", "broadcasts", "guides", "reviews"];
const WORD_MS = 3400;

export function CommunityHero() {
  const [word, setWord] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setWord((current) => (current + 1) % WORDS.length), WORD_MS);
    return () => clearInterval(timer);
  }, []);
  return (
    <section className="py-10 text-center">
      <h1 className="text-4xl font-bold tracking-tight">Every game has a home.</h1>
      <p className="mt-3 text-2xl font-semibold">
        Share your{" "}
        <span className="text-brand-600 dark:text-brand-400 relative inline-block min-w-[8ch] text-left">
          <AnimatePresence mode="wait">
            <motion.span
              key={WORDS[word]}
              initial={{ opacity: 0, y: 8 }}
              animate={{ opacity: 1, y: 0 }}
              exit={{ opacity: 0, y: -8 }}
              transition={{ duration: 0.25 }}
              className="inline-block"
            >
              {WORDS[word]}
            </motion.span>
          </AnimatePresence>
        </span>
      </p>
      <p className="text-muted mx-auto mt-4 max-w-xl">
        Join the official community for every Talvo game — connect with players, find guides and news, and jump into the
        discussion.
      </p>
    </section>
  );
}
