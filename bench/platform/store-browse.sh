#!/bin/sh
# The store's browse over a large catalogue, next to peers reading the same rows.
# Writes its figures to bench/RESULTS.md. Optional: BENCH_GAMES (default 100000), BENCH_SECONDS.
set -eu
cd "$(dirname "$0")/../../platform"
exec node --import tsx ../bench/platform/store-browse.mts
