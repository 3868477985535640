import { Link } from "react-router";
import { PATHS } from "../../core/routes/paths";

export function BackToDashboard({ label = "← Dashboard" }: { label?: string }) {
  return (
    <Link to={PATHS.DASHBOARD} className="text-muted text-sm hover:underline">
      {label}
    </Link>
  );
}
