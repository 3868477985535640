import { lazy, type ComponentType, type LazyExoticComponent } from "react";

/**
 * A screen that is loaded from its own script chunk the first time a route shows it:
 * `lazyScreen(() => import("../../store/browse/BrowseScreen"), "BrowseScreen")`.
 */
export function lazyScreen<Name extends string, Props extends object>(
  load: () => Promise<Record<Name, ComponentType<Props>>>,
  name: Name,
): LazyExoticComponent<ComponentType<Props>> {
  return lazy(async () => ({ default: (await load())[name] }));
}
