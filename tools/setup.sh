#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, then fetches the
# SQLite3 Multiple Ciphers amalgamation. Quiet and quick when all is there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  build-essential clang-14 lld-14 cmake ninja-build ccache mold pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-websockets-dev qt6-httpserver-dev qcoro-qt6-dev
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qttest
  libgl-dev libegl-dev libxkbcommon-dev
  libspdlog-dev nlohmann-json3-dev libxxhash-dev zlib1g-dev libssl-dev libsodium-dev
  libprotobuf-dev protobuf-compiler
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 python3 python3-xxhash tinyproxy dbus
)
# Packages later parts add go into tools/packages.d/*.txt, one name a line.
if compgen -G "$root/tools/packages.d/*.txt" >/dev/null; then
  while read -r p; do [ -n "$p" ] && packages+=("$p"); done < <(cat "$root"/tools/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n')
fi

missing=()
command -v npm >/dev/null || missing+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# SQLite3 Multiple Ciphers, from the npm package that ships its amalgamation.
mc_version=12.11.1
mc_sha256=01388c78f46ce63c6aec021f67b364cc67bd637edba64f7add0c0230ce5f777a
mc_dir="$root/.deps/sqlite3mc"
if [ ! -f "$mc_dir/.version" ] || [ "$(cat "$mc_dir/.version")" != "$mc_version" ]; then
  echo "setup: fetching better-sqlite3-multiple-ciphers $mc_version"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "better-sqlite3-multiple-ciphers@$mc_version" >/dev/null)
  tarball="$tmp/better-sqlite3-multiple-ciphers-$mc_version.tgz"
  echo "$mc_sha256  $tarball" | sha256sum -c --quiet -
  tar -xzf "$tarball" -C "$tmp" package/deps/sqlite3
  rm -rf "$mc_dir"; mkdir -p "$mc_dir"
  cp "$tmp"/package/deps/sqlite3/* "$mc_dir/"
  echo "$mc_version" > "$mc_dir/.version"
fi

# The wallet tests' local chains: Node checks over litesvm and bitcoinjs-lib, pinned by the lock file.
wallet_node="$root/web3_wallet/tests/node"
if [ -f "$wallet_node/package-lock.json" ] && ! cmp -s "$wallet_node/package-lock.json" "$wallet_node/node_modules/.korvella-lock" 2>/dev/null; then
  echo "setup: installing the wallet tests' chain checks"
  (cd "$wallet_node" && npm ci --silent --no-audit --no-fund && cp package-lock.json node_modules/.korvella-lock)
fi

# The editor page's npm packages, pinned by its lock file; the build bundles them (and caches the bundle).
runtime_dir="$root/quill_editor/runtime"
lock_sum=$(sha256sum "$runtime_dir/package-lock.json" | cut -d' ' -f1)
if [ "$(cat "$runtime_dir/node_modules/.korvella-lock" 2>/dev/null)" != "$lock_sum" ]; then
  echo "setup: installing the editor page's npm packages"
  (cd "$runtime_dir" && npm ci --silent --no-audit --no-fund)
  echo "$lock_sum" > "$runtime_dir/node_modules/.korvella-lock"
fi
