#!/bin/sh
# Live-update latency and paginated-query throughput of the local backend.
# Writes its figures to bench/RESULTS.md. Optional: BENCH_CLIENTS, BENCH_ROUNDS, BENCH_SECONDS.
set -eu
cd "$(dirname "$0")/../../platform"
exec node --import tsx ../bench/platform/live-update.mts
