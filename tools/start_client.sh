#!/usr/bin/env bash
# Starts the fake service on loopback, then the client against it.
#   KORVELLA_DEMO_PEER=1              the demo's friend posts into "random" every few seconds (--demo-peer);
#   KORVELLA_DEMO_PEER_INTERVAL=ms    how often (default 4000);
#   KORVELLA_DEMO=large               adds the large account for start-up measurement (--demo=large);
#   KORVELLA_PICTURES                 set to a temporary folder of demo pictures, the media picker's library;
#   KORVELLA_DEMO_FILES               set to the same folder, whose files the client puts into its file cache;
#   KORVELLA_DEMO_CHAINS=0            leaves out the local Bitcoin explorer, Solana and EVM nodes of the demo wallet.
set -euo pipefail
build=$1; shift
fake="$build/tools/fake_service/fake_service"
if [ -x "$fake" ] && [ -z "${KORVELLA_API:-}" ]; then
  ports=$(mktemp)
  # The picker's library: a folder of generated pictures for this run, never the user's own Pictures.
  pictures=$(mktemp -d)
  export KORVELLA_PICTURES="$pictures"
  # The same pictures go into the client's file cache at start, so the cache page shows a size.
  export KORVELLA_DEMO_FILES="$pictures"
  demo=(--demo --demo-pictures "$pictures")
  [ "${KORVELLA_DEMO:-}" = large ] && demo=(--demo=large)
  [ "${KORVELLA_DEMO_CHAINS:-1}" != 0 ] && demo+=(--demo-chains)
  if [ -n "${KORVELLA_DEMO_PEER:-}" ] && [ "${KORVELLA_DEMO_PEER}" != 0 ]; then
    demo+=(--demo-peer)
    [ -n "${KORVELLA_DEMO_PEER_INTERVAL:-}" ] && demo+=(--demo-peer-interval "$KORVELLA_DEMO_PEER_INTERVAL")
  fi
  "$fake" "${demo[@]}" --ports-file "$ports" &
  fake_pid=$!
  trap 'kill $fake_pid 2>/dev/null || true; rm -f "$ports"; rm -rf "$pictures"' EXIT
  # The demo chains' nodes take some seconds to come up before the ports are written.
  for _ in $(seq 600); do [ -s "$ports" ] && break; kill -0 $fake_pid 2>/dev/null || break; sleep 0.1; done
  # shellcheck disable=SC1090
  source "$ports"
  export KORVELLA_API="http://127.0.0.1:$HTTP_PORT" KORVELLA_SOCKET="ws://127.0.0.1:$WS_PORT" \
    KORVELLA_OPEN_API="http://127.0.0.1:$OPEN_PORT" KORVELLA_WALLET_API="http://127.0.0.1:$WALLET_PORT" \
    KORVELLA_STORAGE="http://127.0.0.1:$STORAGE_PORT" KORVELLA_CHAIN_API="http://127.0.0.1:$WALLET_PORT" \
    KORVELLA_PREVIEW_HOSTS="127.0.0.1:$HTTP_PORT" \
    KORVELLA_EXPLORER="${EXPLORER_URL:-}" KORVELLA_EVM_RPC="${EVM_RPC_URL:-}" KORVELLA_SOLANA_RPC="${SOLANA_RPC_URL:-}"
  # The loopback meeting service carries media browser to browser on 127.0.0.1, which the browser engine
  # leaves out of its candidates unless told.
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --allow-loopback-in-peer-connection --disable-features=WebRtcHideLocalIpsWithMdns"
  # The meeting's pre-join reachability check resolves this name; the loopback service needs no public one.
  export KORVELLA_CONNECTIVITY_HOST="${KORVELLA_CONNECTIVITY_HOST:-localhost}"
  echo "The fake service listens at $KORVELLA_API (socket $KORVELLA_SOCKET); it stops when the client ends, or with Ctrl-C here."
fi
host="$build/host/korvella"
if [ -x "$host" ]; then
  "$host" "$@"
else
  echo "The client program is not built yet; the fake service runs at ${KORVELLA_API:-?}. Ctrl-C stops it."
  wait
fi
