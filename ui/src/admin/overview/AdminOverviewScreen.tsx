import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import type { AdminStats } from "../shared/adminTypes";
import { ReviewQueue } from "./ReviewQueue";
import { StatCards } from "./StatCards";

/** The dashboard's landing page: platform statistics and the review queue. */
export function AdminOverviewScreen() {
  const stats = useQuery(api.adminAnalytics.getAdminStats, useSignedInArgs({})) as AdminStats | undefined;
  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-2xl font-bold tracking-tight">Admin Dashboard</h1>
        <p className="text-muted mt-1 text-sm">Platform administration and management</p>
      </header>
      <StatCards stats={stats} />
      <ReviewQueue />
    </div>
  );
}
