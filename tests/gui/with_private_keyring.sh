#!/bin/sh
# Runs a test program with a credential store of its own: a private D-Bus session bus holding a
# fresh GNOME keyring (Secret Service), unlocked with a throw-away password, in a temporary home
# that is removed afterwards. The user's own keyring is never touched.
#
#   with_private_keyring.sh PROGRAM [ARGS...]
#
# Where dbus-run-session or gnome-keyring-daemon is missing (CI without a desktop), the program
# runs with ZUNAR_CREDENTIAL_STORE=file: the client then keeps the password in zunar2.cfg, the
# fallback it takes on any machine without a credential store.
set -eu

if [ "${ZUNAR_PRIVATE_KEYRING:-}" = "inside" ]; then
  # Inside the private session: start the keyring and run the program.
  printf '%s' "$ZUNAR_KEYRING_UNLOCK" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  unset ZUNAR_KEYRING_UNLOCK
  exec "$@"
fi

if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  echo "with_private_keyring: no dbus-run-session/gnome-keyring-daemon; using the file fallback" >&2
  ZUNAR_CREDENTIAL_STORE=file exec "$@"
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/zunar-keyring-XXXXXX")
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
status=0
HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
  ZUNAR_PRIVATE_KEYRING=inside ZUNAR_KEYRING_UNLOCK="test-$$" \
  dbus-run-session -- "$0" "$@" || status=$?
exit $status
