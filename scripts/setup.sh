#!/usr/bin/env bash
# Everything a fresh Debian machine needs to build, run and test the project. Idempotent.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup-apt.sh"
"$here/setup-npm.sh"
