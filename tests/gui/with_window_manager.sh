#!/usr/bin/env bash
# Runs a GUI test program on an X display of its own with a window manager: a fresh Xvfb (on a
# display number it picks itself, so parallel runs never share one) and openbox with its own
# default configuration. Stacking, transient hints and activation exist only there; offscreen
# they are not tested at all. Both are stopped and their files removed afterwards.
#
#   with_window_manager.sh PROGRAM [ARGS...]
#
# Exit code 77 (ctest: skipped) with the reason on stderr where no X server or window manager
# can run; otherwise the program's own exit code.
set -u

skip() {
  echo "with_window_manager: SKIPPED: $*" >&2
  exit 77
}

command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb (scripts/install-deps.sh installs xvfb)"
command -v openbox >/dev/null 2>&1 || skip "no openbox (scripts/install-deps.sh installs openbox)"
command -v xprop >/dev/null 2>&1 || skip "no xprop (scripts/install-deps.sh installs x11-utils)"

work=$(mktemp -d "${TMPDIR:-/tmp}/zunar-wm-XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# Xvfb writes the display number it took once it accepts connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s $work/display ]] || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# openbox with no user configuration (a private home) and no session manager.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "with_window_manager: openbox did not start: $(tail -n 5 "$work/openbox.log" | tr '\n' ' ')" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb ZUNAR_WINDOW_MANAGER=openbox "$@"
