#!/usr/bin/env bash
# `make demo`: the client against the reference server with the demo world.
#
#   scripts/demo.sh BUILD_DIR
#
# 1. Makes the demo world once (./demo/world; remove the folder for a fresh one).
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
  "$BIN/zunar-server" init "$WORLD" --products "$PRODUCTS"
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
"$BIN/zunar-server" install-client "$WORLD" "$CLIENT" --port "$PORT" --customer "$CUSTOMER"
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
command -v Xvfb >/dev/null || { echo "demo: no display and no Xvfb (apt-get install xvfb)"; exit 1; }
DISPLAY_NUM=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then DISPLAY_NUM=$n; break; fi
done
[[ -n $DISPLAY_NUM ]] || { echo "demo: no free X display number"; exit 1; }
Xvfb ":$DISPLAY_NUM" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
for _ in $(seq 1 50); do [[ -e /tmp/.X11-unix/X$DISPLAY_NUM ]] && break; sleep 0.1; done

echo "demo: starting the client on the virtual display $DISPLAY"
(cd "$CLIENT" && exec ./zunar2 >"$ROOT/client.log" 2>&1) &
CLIENT_PID=$!

# The main window counts as open when a named top-level window of at least 600x400 is mapped.
main_window_open() {
  command -v xwininfo >/dev/null || return 1
  xwininfo -root -children 2>/dev/null | awk '
    /"/ && / [0-9]+x[0-9]+\+/ {
      for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/); if (g[1] >= 600 && g[2] >= 400) found = 1 }
    }
    END { exit found ? 0 : 1 }'
}

# A screenshot of the whole virtual screen as PNG, taken through libX11 with Python's ctypes so
# that no image tool is needed; ImageMagick's import or xwd are used when Python cannot.
screenshot() {
  local file=$1
  if command -v python3 >/dev/null && python3 - "$file" <<'PY'
import ctypes, ctypes.util, struct, sys, zlib
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x11.XOpenDisplay(None)
if not d:
    sys.exit(1)
w, h = x11.XDisplayWidth(d, 0), x11.XDisplayHeight(d, 0)
img = x11.XGetImage(d, x11.XDefaultRootWindow(d), 0, 0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
if not img:
    sys.exit(1)
# XImage: width, height, xoffset, format, data pointer, ..., bytes_per_line at a fixed offset.
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]
xi = ctypes.cast(img, ctypes.POINTER(XImage)).contents
rows = []
if xi.bits_per_pixel == 32:
    raw = ctypes.string_at(xi.data, xi.bytes_per_line * h)
    for y in range(h):
        line = raw[y * xi.bytes_per_line: y * xi.bytes_per_line + 4 * w]
        rgb = bytearray(3 * w)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(b"\0" + bytes(rgb))
else:
    for y in range(h):
        rgb = bytearray()
        for x in range(w):
            p = x11.XGetPixel(img, x, y)
            rgb += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))
        rows.append(b"\0" + bytes(rgb))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
  then return 0; fi
  if command -v import >/dev/null && import -window root "$file" 2>/dev/null; then return 0; fi
  if command -v xwd >/dev/null; then
    xwd -root -silent >"${file%.png}.xwd" 2>/dev/null && { echo "demo: saved ${file%.png}.xwd (no PNG converter)"; return 0; }
  fi
  return 1
}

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
