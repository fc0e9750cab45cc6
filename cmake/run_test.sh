#!/usr/bin/env bash
# Runs one test binary with a private HOME and XDG folders, offscreen Qt.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/korvella-test.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/state" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" XDG_RUNTIME_DIR="$dir/runtime" \
  TMPDIR="$dir"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ "${1:-}" = "--env-file" ]; then
  while IFS= read -r entry; do
    [ -n "$entry" ] && export "${entry?}"
  done < "$2"
  shift 2
fi
export QT_FORCE_STDERR_LOGGING=1
"$@"
