#!/usr/bin/env bash
# Sets up, builds what the client needs (optimised, no tests) and starts it against the local fake service.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target korvella fake_service -j "$(bash tools/build_jobs.sh)"
exec bash "$root/tools/start_client.sh" "$root/build/release" "$@"
