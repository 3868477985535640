import { Outlet } from "react-router";
import { SectionNav } from "../layout/SectionNav";
import { DEVELOPER_SECTION_NAV } from "../routes/menus";

export function DeveloperLayout() {
  return (
    <div className="mx-auto max-w-6xl px-4 py-8">
      <header className="mb-6">
        <h1 className="text-2xl font-bold tracking-tight">Developer</h1>
        <p className="text-muted mt-1 text-sm">Manage your games and developer resources</p>
      </header>
      <SectionNav groups={DEVELOPER_SECTION_NAV} label="Developer navigation" className="mb-8" />
      <Outlet />
    </div>
  );
}
