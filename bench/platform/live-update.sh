#!/bin/sh
# Live-update latency and paginated-query throughput of the local backend.
# Writes its figures to bench/RESULTS.md. Optional: BENCH_CLIENTS, BENCH_ROUNDS, BENCH_SECONDS,
# BENCH_PAGINATED_ONLY=1 (the paginated query alone; the live-update figures stay as they are).
set -eu
cd "$(dirname "$0")/../../platform"
exec node --import tsx ../bench/platform/live-update.mts
