#!/usr/bin/env bash
# `make demo`: the client against the reference server with the demo world.
#
#   scripts/demo.sh BUILD_DIR
#
# 1. Makes the demo world once (`zunar-server init --demo`) (./demo/world; remove the folder for a fresh one).
# 2. Serves it on a free loopback port (HTTPS with the world's own certificate authority).
# 3. Installs a client for customer $ZUNAR_DEMO_CUSTOMER (default 100001, password DEMO) into
#    ./demo/client: the program, the CA file, zunar2.cfg and the catalogue files.
# 4. Starts zunar2 there. With a display it runs until you close it. Without one it runs on a
#    virtual display (Xvfb), screenshots of the main window are saved into ./demo/screenshots,
#    and the client is ended.
# 5. Stops the server when the client ends.
#
# Environment: ZUNAR_DEMO_PRODUCTS (world size, default 3000), ZUNAR_DEMO_CUSTOMER,
# ZUNAR_DEMO_WAIT (seconds to wait for the main window on the virtual display, default 90).
set -euo pipefail

BUILD_DIR=${1:-build}
BIN=$(cd "$BUILD_DIR/bin" 2>/dev/null && pwd) || { echo "demo: no $BUILD_DIR/bin; build first (make)"; exit 1; }
ROOT=$(pwd)/demo
WORLD=$ROOT/world
CLIENT=$ROOT/client
SHOTS=$ROOT/screenshots
CUSTOMER=${ZUNAR_DEMO_CUSTOMER:-100001}
PRODUCTS=${ZUNAR_DEMO_PRODUCTS:-3000}
WAIT=${ZUNAR_DEMO_WAIT:-90}

SERVER_PID=""
XVFB_PID=""
CLIENT_PID=""
SERVER_OUT=""

cleanup() {
  if [[ -n $CLIENT_PID ]] && kill -0 "$CLIENT_PID" 2>/dev/null; then
    kill -TERM "$CLIENT_PID" 2>/dev/null || true
    wait "$CLIENT_PID" 2>/dev/null || true
  fi
  if [[ -n $SERVER_PID ]] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill -TERM "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    echo "demo: server stopped"
  fi
  if [[ -n $XVFB_PID ]] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill -TERM "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  [[ -n $SERVER_OUT ]] && rm -f "$SERVER_OUT"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

[[ -x $BIN/zunar-server ]] || { echo "demo: $BIN/zunar-server is missing; build first (make)"; exit 1; }

# 1. The world, once.
if [[ ! -f $WORLD/world.db3 ]]; then
  rm -rf "$WORLD"
  mkdir -p "$ROOT"
  "$BIN/zunar-server" init "$WORLD" --demo --products "$PRODUCTS"
fi

# 2. The server; its first output line is "listening https://ADDR:PORT".
SERVER_OUT=$(mktemp)
"$BIN/zunar-server" serve "$WORLD" --port 0 >"$SERVER_OUT" 2>"$ROOT/server.log" &
SERVER_PID=$!
for _ in $(seq 1 100); do
  grep -q '^listening ' "$SERVER_OUT" && break
  kill -0 "$SERVER_PID" 2>/dev/null || { echo "demo: the server did not start:"; cat "$ROOT/server.log"; exit 1; }
  sleep 0.1
done
URL=$(sed -n 's/^listening //p' "$SERVER_OUT" | head -1)
[[ -n $URL ]] || { echo "demo: the server did not report its address"; exit 1; }
PORT=${URL##*:}
echo "demo: server at $URL (log: $ROOT/server.log)"

# 3. The client folder.
# A demo customer's password is the demo's own: nothing on standard input.
"$BIN/zunar-server" install-client "$WORLD" "$CLIENT" --port "$PORT" --customer "$CUSTOMER" </dev/null
if [[ ! -x $CLIENT/zunar2 ]]; then
  echo "demo: the client program zunar2 was not built; the server is up at $URL with customer $CUSTOMER."
  echo "demo: press Ctrl+C to stop it."
  wait "$SERVER_PID" || true
  exit 0
fi

# Qt WebEngine runs as root only without its sandbox.
if [[ $(id -u) -eq 0 ]]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

# 4a. With a display: the user works with the client; closing it ends the demo.
if [[ -n ${DISPLAY:-} ]]; then
  echo "demo: starting the client for customer $CUSTOMER"
  (cd "$CLIENT" && ./zunar2) || true
  exit 0
fi

# 4b. Without a display: a virtual one, screenshots, and an end.
# start_virtual_display, main_window_open and screenshot.
source "$(dirname "$0")/virtual_display.sh"
command -v Xvfb >/dev/null || { echo "demo: no display and no Xvfb (apt-get install xvfb)"; exit 1; }
start_virtual_display || { echo "demo: no free X display number"; exit 1; }

echo "demo: starting the client on the virtual display $DISPLAY"
(cd "$CLIENT" && exec ./zunar2 >"$ROOT/client.log" 2>&1) &
CLIENT_PID=$!


echo "demo: waiting up to ${WAIT}s for the main window"
opened=0
for _ in $(seq 1 $((WAIT * 2))); do
  kill -0 "$CLIENT_PID" 2>/dev/null || break
  if main_window_open; then opened=1; break; fi
  sleep 0.5
done
if ! command -v xwininfo >/dev/null && kill -0 "$CLIENT_PID" 2>/dev/null; then
  opened=1  # no way to look at the windows: take the pictures after the wait
fi

mkdir -p "$SHOTS"
rm -f "$SHOTS"/main-window-*.png "$SHOTS"/main-window-*.xwd
taken=0
if ((opened)); then
  # Let the pages render (start page, offer, basket badge) before each picture.
  for i in 1 2; do
    sleep 6
    kill -0 "$CLIENT_PID" 2>/dev/null || break
    if screenshot "$SHOTS/main-window-$i.png"; then taken=$((taken + 1)); fi
  done
fi

if kill -0 "$CLIENT_PID" 2>/dev/null; then
  kill -TERM "$CLIENT_PID" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$CLIENT_PID" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$CLIENT_PID" 2>/dev/null || true
  wait "$CLIENT_PID" 2>/dev/null || true
  client_status="ended by the demo"
else
  wait "$CLIENT_PID" 2>/dev/null && client_status="ended by itself" || client_status="ended by itself with an error"
fi
CLIENT_PID=""

if ((taken > 0)); then
  echo "demo: screenshots of the main window in $SHOTS:"
  ls -1 "$SHOTS"
elif ((opened)); then
  echo "demo: the main window opened but no screenshot could be taken (python3 with libX11, ImageMagick or xwd needed)"
else
  echo "demo: the main window did not open within ${WAIT}s; see $ROOT/client.log"
fi
echo "demo: client $client_status (log: $ROOT/client.log)"
