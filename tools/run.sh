#!/usr/bin/env bash
# Sets up, builds and starts the client against the local fake service.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release
exec bash "$root/tools/start_client.sh" "$root/build/release" "$@"
