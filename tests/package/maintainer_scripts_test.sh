#!/usr/bin/env bash
# The server package's maintainer scripts, run against stand-in commands in a scratch folder (no
# root, nothing installed): what they do to the world and the service in each situation.
#
#   - a first installation makes the world (as the service user) and enables and starts the service;
#   - a world folder that exists is never made again or removed, even without world.db3 or as a link;
#   - an account zunar-server that is not a system account stops the configuration;
#   - a service the administrator disabled stays disabled on an upgrade and is not started;
#   - the service is handled with deb-systemd-helper / deb-systemd-invoke, systemctl only reloads.
#
# Usage: maintainer_scripts_test.sh [PACKAGING_SERVER_DIR]. Exit 0: passed.
set -euo pipefail

SCRIPTS=${1:-$(cd "$(dirname "$0")/../../packaging/server" && pwd)}
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

fail() { echo "maintainer scripts test: FAILED: $*"; exit 1; }

# The scripts with their absolute paths moved into the scratch folder.
for s in postinst prerm postrm; do
  sed -e "s|/var/lib/zunar-server|$SCRATCH/var/lib/zunar-server|g" -e "s|/run/systemd/system|$SCRATCH/run/systemd/system|g" \
    -e "s|/etc/adduser.conf|$SCRATCH/etc/adduser.conf|g" -e "s|/usr/bin/deb-systemd-helper|$SCRATCH/bin/deb-systemd-helper|g" \
    "$SCRIPTS/$s" >"$SCRATCH/$s"
  chmod +x "$SCRATCH/$s"
done
mkdir -p "$SCRATCH/bin" "$SCRATCH/run/systemd/system" "$SCRATCH/etc"
echo "FIRST_UID=1000" >"$SCRATCH/etc/adduser.conf"

# Stand-ins: each records its command line; getent answers from $SCRATCH/passwd; the helper's
# was-enabled answers from $SCRATCH/disabled; runuser runs `zunar-server init` as a mkdir.
stub() {
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n%s\n' "$1" "$SCRATCH" "${2:-}" >"$SCRATCH/bin/$1"
  chmod +x "$SCRATCH/bin/$1"
}
stub getent "[ -f $SCRATCH/passwd ] && cat $SCRATCH/passwd"
stub adduser "echo 'zunar-server:x:998:998::/var/lib/zunar-server:/usr/sbin/nologin' >$SCRATCH/passwd"
stub install 'eval "dir=\${$#}"; mkdir -p "$dir"'
stub runuser 'eval "dir=\${$#}"; mkdir -p "$dir"; touch "$dir/world.db3"'
stub deb-systemd-helper "[ \"\$2\" = was-enabled ] && [ -f $SCRATCH/disabled ] && exit 1; exit 0"
stub deb-systemd-invoke
stub systemctl
stub rm 'exec /bin/rm "$@"'
export PATH="$SCRATCH/bin:$PATH"
WORLD=$SCRATCH/var/lib/zunar-server/world

run() {
  : >"$SCRATCH/calls"
  "$SCRATCH/$1" "${@:2}" >"$SCRATCH/out" 2>&1
}
called() { grep -q -- "$1" "$SCRATCH/calls"; }

# A first installation.
run postinst configure || fail "a first installation: $(cat "$SCRATCH/out")"
called "^adduser --system" || fail "no system user made"
called "^runuser -u zunar-server -- /usr/bin/zunar-server init $WORLD" || fail "no world made: $(cat "$SCRATCH/calls")"
[[ -f $WORLD/world.db3 ]] || fail "the world is missing"
called "^deb-systemd-helper enable zunar-server.service" || fail "the service was not enabled"
called "^deb-systemd-invoke start zunar-server.service" || fail "the service was not started"
if grep '^systemctl' "$SCRATCH/calls" | grep -vq daemon-reload; then fail "systemctl does more than reload"; fi

# An upgrade keeps the world; a disabled service stays disabled and is not started.
touch "$WORLD/orders" "$SCRATCH/disabled"
run postinst configure 1.0.0 || fail "an upgrade: $(cat "$SCRATCH/out")"
called "zunar-server init" && fail "the world was made again"
[[ -f $WORLD/orders ]] || fail "the world lost a file"
called "^deb-systemd-helper enable" && fail "a disabled service was enabled again"
called "^deb-systemd-helper update-state zunar-server.service" || fail "the state was not updated"
called "^deb-systemd-invoke restart zunar-server.service" || fail "no restart asked of deb-systemd-invoke"
rm "$SCRATCH/disabled"

# A world whose database is missing (moved, or on a disk not mounted yet) is left alone, and so is
# a world that is a link.
rm "$WORLD/world.db3"
run postinst configure 1.0.0 || fail "a world without world.db3: $(cat "$SCRATCH/out")"
called "zunar-server init" && fail "a world without world.db3 was made again"
[[ -f $WORLD/orders ]] || fail "a world without world.db3 lost its files"
grep -q "left as it is" "$SCRATCH/out" || fail "no warning about the world"
mv "$WORLD" "$SCRATCH/elsewhere"
ln -s "$SCRATCH/unmounted/world" "$WORLD"
run postinst configure 1.0.0 || fail "a world that is a dangling link: $(cat "$SCRATCH/out")"
called "zunar-server init" && fail "a dangling link was taken for a missing world"
[[ -L $WORLD ]] || fail "the link was replaced"
rm "$WORLD"
mv "$SCRATCH/elsewhere" "$WORLD"

# An account zunar-server that is not a system account is refused.
echo 'zunar-server:x:1001:1001::/home/zunar-server:/bin/bash' >"$SCRATCH/passwd"
if run postinst configure 1.0.0; then fail "a non-system account was accepted"; fi
grep -q "not a system account" "$SCRATCH/out" || fail "no reason given: $(cat "$SCRATCH/out")"
echo 'zunar-server:x:0:0::/root:/bin/bash' >"$SCRATCH/passwd"
if run postinst configure 1.0.0; then fail "root's id was accepted"; fi
echo 'zunar-server:x:998:998::/var/lib/zunar-server:/usr/sbin/nologin' >"$SCRATCH/passwd"

# Removal stops the service through deb-systemd-invoke; purge removes the state.
run prerm remove || fail "prerm"
called "^deb-systemd-invoke stop zunar-server.service" || fail "the service was not stopped"
run postrm remove || fail "postrm remove"
[[ -f $WORLD/orders ]] || fail "remove took the world"
run postrm purge || fail "postrm purge"
called "^deb-systemd-helper purge zunar-server.service" || fail "the helper's state was not purged"
[[ ! -e $SCRATCH/var/lib/zunar-server ]] || fail "purge kept the state"
for s in postinst prerm postrm; do
  if grep -v '^\s*#' "$SCRIPTS/$s" | grep -E '(^|;|&&|\|\|)\s*systemctl\b' | grep -vq daemon-reload; then
    fail "$s calls systemctl for more than a reload"
  fi
done

echo "maintainer scripts test: passed"
