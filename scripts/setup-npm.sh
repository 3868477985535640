#!/usr/bin/env bash
# Installs each Node package folder's dependencies from its committed lock file. Idempotent: a folder
# whose node_modules was installed from the same lock file is left alone; packages already in npm's
# cache are taken from it without asking the registry again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for dir in platform ui e2e; do
  folder="$root/$dir"
  [[ -f $folder/package-lock.json ]] || continue
  stamp="$folder/node_modules/.installed-from-lock"
  wanted=$(sha256sum "$folder/package-lock.json" | cut -d' ' -f1)
  if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then continue; fi
  echo "Installing npm packages in $dir/"
  (cd "$folder" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
  mkdir -p "$folder/node_modules"
  echo "$wanted" > "$stamp"
done
