import { Link } from "react-router";
import { PATHS } from "../routes/paths";

export function Logo({ withName = false }: { withName?: boolean }) {
  return (
    <Link to={PATHS.HOME} className="inline-flex shrink-0 items-center gap-2" aria-label="Talvo Games home">
      <img src="/assets/logo.png" alt="" className="size-8 rounded-lg" />
      {withName && <span className="text-lg font-bold tracking-tight">Talvo Games</span>}
    </Link>
  );
}
