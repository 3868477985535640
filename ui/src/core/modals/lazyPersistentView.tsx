import { Suspense, useState, type ComponentType } from "react";
import { lazyScreen } from "../routes/lazyScreen";

type PersistentView = ComponentType<{ open: boolean }>;

/**
 * A dialog that stays mounted once shown, so that it can animate closed, but whose chunk loads only the
 * first time it opens: until then it renders nothing, as a closed dialog does.
 */
export function lazyPersistentView<Name extends string>(load: () => Promise<Record<Name, PersistentView>>, name: Name): PersistentView {
  const View = lazyScreen(load, name);
  return function LazyPersistentView({ open }: { open: boolean }) {
    const [opened, setOpened] = useState(open);
    if (open && !opened) setOpened(true);
    if (!opened) return null;
    return (
      <Suspense fallback={null}>
        <View open={open} />
      </Suspense>
    );
  };
}
