# Helpers for a client on a virtual display (Xvfb without a window manager), sourced by the
# scripts that start one: `make demo` and the installed-package test.

# Starts Xvfb on the first free display from :90 and exports DISPLAY; XVFB_PID names the server
# (the caller stops it). False when no display number is free.
start_virtual_display() {
  local n num=""
  for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then num=$n; break; fi
  done
  [[ -n $num ]] || return 1
  Xvfb ":$num" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$num"
  for _ in $(seq 1 50); do [[ -e /tmp/.X11-unix/X$num ]] && break; sleep 0.1; done
  return 0
}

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
    xwd -root -silent >"${file%.png}.xwd" 2>/dev/null && { echo "saved ${file%.png}.xwd (no PNG converter)"; return 0; }
  fi
  return 1
}
