import { Outlet } from "react-router";
import { SectionNav } from "../layout/SectionNav";
import { DASHBOARD_NAV } from "../routes/menus";

export function DashboardLayout() {
  return (
    <div className="mx-auto max-w-7xl px-4 py-8">
      <SectionNav groups={DASHBOARD_NAV} label="Admin dashboard navigation" className="mb-8" />
      <Outlet />
    </div>
  );
}
