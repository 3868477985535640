#!/bin/sh
# 200 clients at once signing in to the local sign-in service and subscribing to the backend, against
# bare HTTP and ws peers. Writes its figures to bench/RESULTS.md. Optional: BENCH_CLIENTS, BENCH_ROUNDS.
set -eu
cd "$(dirname "$0")/../../platform"
exec node --import tsx ../bench/signin/signin.mts
