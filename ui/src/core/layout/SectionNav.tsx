import { Link, useLocation } from "react-router";
import { isGroupActive, type SectionGroup } from "../routes/menus";
import { cn } from "../ui/cn";

interface SectionNavProps {
  groups: readonly SectionGroup[];
  label: string;
  className?: string;
}

/** A section's navigation: groups highlighted by path; hovering or focusing a group shows its sub-entries. */
export function SectionNav({ groups, label, className }: SectionNavProps) {
  const { pathname } = useLocation();
  return (
    <nav aria-label={label} className={cn("flex flex-wrap gap-1", className)}>
      {groups.map((group) => {
        const active = isGroupActive(group, pathname);
        return (
          <div key={group.path} className="group relative">
            <Link
              to={group.path}
              aria-current={active ? "page" : undefined}
              className={cn(
                "inline-flex rounded-full px-4 py-2 text-sm font-medium transition-colors",
                active
                  ? "bg-brand-600 text-white"
                  : "text-zinc-600 hover:bg-zinc-100 dark:text-zinc-300 dark:hover:bg-white/10",
              )}
            >
              {group.label}
            </Link>
            {group.children && (
              <div className="invisible absolute top-full left-0 z-30 pt-2 opacity-0 transition-opacity group-focus-within:visible group-focus-within:opacity-100 group-hover:visible group-hover:opacity-100">
                <ul className="surface min-w-44 p-1.5 shadow-lg">
                  {group.children.map((child) => (
                    <li key={child.path}>
                      <Link
                        to={child.path}
                        className={cn(
                          "block rounded-lg px-3 py-2 text-sm hover:bg-zinc-100 dark:hover:bg-white/10",
                          pathname === child.path && "font-semibold text-brand-600 dark:text-brand-400",
                        )}
                      >
                        {child.label}
                      </Link>
                    </li>
                  ))}
                </ul>
              </div>
            )}
          </div>
        );
      })}
    </nav>
  );
}
