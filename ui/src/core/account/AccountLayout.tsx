import { Outlet } from "react-router";
import { SectionNav } from "../layout/SectionNav";
import { ACCOUNT_SECTION_NAV } from "../routes/menus";

export function AccountLayout() {
  return (
    <div className="mx-auto max-w-6xl px-4 py-8">
      <SectionNav groups={ACCOUNT_SECTION_NAV} label="Account navigation" className="mb-8" />
      <Outlet />
    </div>
  );
}
