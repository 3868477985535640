#!/bin/sh
# The local backend under a mixed load of browsing and writing clients, with live subscriptions.
# Writes its figures to bench/RESULTS.md. Optional: BENCH_SECONDS (default 60), BENCH_GAMES
# (default 10000), BENCH_BROWSERS (default 200), BENCH_WRITERS (default 50).
set -eu
cd "$(dirname "$0")/../../platform"
exec node --import tsx ../bench/platform/mixed-load.mts
