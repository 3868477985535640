#!/usr/bin/env bash
# Prints the CMake flag that gives the native build the local platform's updater public key, when
# the local platform has one (it makes its minisign key pair at first start).
config="${TALVO_PLATFORM_DATA:-$(cd "$(dirname "$0")/.." && pwd)/platform/.data}/public-config.json"
[[ -f $config ]] || exit 0
key=$(node -e 'const c = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")); process.stdout.write(c.updaterPublicKey || "")' "$config")
[[ -n $key ]] && echo "-DTALVO_UPDATER_PUBKEY=$key"
exit 0
