#!/usr/bin/env bash
# Runs a command the way a systemd unit runs its service, as far as a machine whose PID 1 is not
# systemd allows:
#
#   run_under_unit.sh UNIT COMMAND [ARG...]
#
# Taken from UNIT: User=, Group=, UMask=, LimitNOFILE=, NoNewPrivileges=yes, an empty
# CapabilityBoundingSet=, and in a mount namespace of its own ProtectSystem=strict (every mount
# read-only but /proc, /sys and /dev), ReadWritePaths=, ReadOnlyPaths=, InaccessiblePaths= (a "-"
# before a path: skipped when it does not exist), PrivateTmp=yes and ProtectHome=yes. Not applied
# (they need systemd itself): the system call filter, the address-family and namespace
# restrictions, MemoryDenyWriteExecute=, the kernel and /proc protections, PrivateDevices=.
#
# LimitNOFILE= above what this machine lets root set is lowered to that (said on standard error).
# Needs root (unshare, mount, setpriv). Exit code: the command's; 125 when the sandbox could not be
# made (said why).
set -euo pipefail

unit=$1
shift

setting() { sed -n "s/^$1=//p" "$unit" | tail -1; }
settings() { sed -n "s/^$1=//p" "$unit" | tr ' ' '\n' | sed '/^$/d'; }

user=$(setting User)
group=$(setting Group)
umask_value=$(setting UMask)
nofile=$(setting LimitNOFILE)
[[ -n $user && -n $group ]] || { echo "run_under_unit: $unit names no User= and Group=" >&2; exit 125; }
[[ $(setting ProtectSystem) == strict ]] || { echo "run_under_unit: $unit is not ProtectSystem=strict" >&2; exit 125; }

# Paths as the unit names them; "-": may be missing.
existing() {
  local p
  while read -r p; do
    if [[ $p == -* ]]; then
      p=${p#-}
      [[ -e $p ]] || continue
    fi
    [[ -e $p ]] || { echo "run_under_unit: $p does not exist" >&2; exit 125; }
    echo "$p"
  done
}
mapfile -t writable < <(settings ReadWritePaths | existing)
mapfile -t readonly < <(settings ReadOnlyPaths | existing)
mapfile -t hidden < <(settings InaccessiblePaths | existing)

privs=(--reuid="$user" --regid="$group" --init-groups --inh-caps=-all)
[[ $(setting NoNewPrivileges) == yes ]] && privs+=(--no-new-privs)
if grep -qx 'CapabilityBoundingSet=' "$unit"; then privs+=(--bounding-set=-all); fi

export RUN_WRITABLE="${writable[*]:-}" RUN_READONLY="${readonly[*]:-}" RUN_HIDDEN="${hidden[*]:-}"
export RUN_PRIVATE_TMP=$(setting PrivateTmp) RUN_PROTECT_HOME=$(setting ProtectHome)
export RUN_UMASK=${umask_value:-0022} RUN_NOFILE=${nofile:-}

exec unshare --mount --propagation private -- bash -euo pipefail -c '
fail() { echo "run_under_unit: $*" >&2; exit 125; }
# Every path the unit names becomes a mount of its own first, so that it keeps its own mode when
# the rest turns read-only.
for p in $RUN_WRITABLE $RUN_READONLY; do mount --bind "$p" "$p" || fail "cannot bind $p"; done
if [[ $RUN_PRIVATE_TMP == yes ]]; then
  mount -t tmpfs -o mode=1777 tmpfs /tmp || fail "no private /tmp"
  mount -t tmpfs -o mode=1777 tmpfs /var/tmp || fail "no private /var/tmp"
fi
if [[ $RUN_PROTECT_HOME == yes ]]; then
  for h in /home /root /run/user; do
    [[ -d $h ]] && { mount -t tmpfs -o ro,mode=0755 tmpfs "$h" || fail "cannot hide $h"; }
  done
fi
# ProtectSystem=strict: every other mount read-only (the deepest first does not matter for a
# remount), apart from the kernel interfaces.
while read -r target; do
  target=$(printf "%b" "$target")
  case $target in /proc|/proc/*|/sys|/sys/*|/dev|/dev/*) continue ;; esac
  keep=0
  for p in $RUN_WRITABLE; do [[ $target == "$p" ]] && keep=1; done
  ((keep)) && continue
  [[ $RUN_PRIVATE_TMP == yes && ( $target == /tmp || $target == /var/tmp ) ]] && continue
  mount -o remount,bind,ro "$target" 2>/dev/null || mount -o remount,ro "$target" 2>/dev/null ||
    fail "cannot make $target read-only"
done < <(findmnt -rn -o TARGET)
for p in $RUN_READONLY; do mount -o remount,bind,ro "$p" || fail "cannot make $p read-only"; done
# InaccessiblePaths: an empty node of mode 0000 over each path.
blank=$(mktemp -d /dev/shm/run-under-unit.XXXXXX 2>/dev/null || mktemp -d)
mount -t tmpfs -o mode=0000 tmpfs "$blank" || fail "no tmpfs for the inaccessible nodes"
install -m 0000 /dev/null "$blank/file"
mkdir -m 0000 "$blank/dir"
for p in $RUN_HIDDEN; do
  if [[ -d $p ]]; then mount --bind "$blank/dir" "$p"; else mount --bind "$blank/file" "$p"; fi ||
    fail "cannot hide $p"
done
umask "$RUN_UMASK"
if [[ -n $RUN_NOFILE ]]; then
  soft=${RUN_NOFILE%%:*} hard=${RUN_NOFILE##*:}
  # A container may forbid raising the hard limit: then its own is used, and said.
  if ! ulimit -Hn "$hard" 2>/dev/null; then
    echo "run_under_unit: LimitNOFILE=$RUN_NOFILE is above this machine'"'"'s limit, $(ulimit -Hn) used" >&2
    hard=$(ulimit -Hn)
    ((soft > hard)) && soft=$hard
  fi
  ulimit -Sn "$soft" || fail "cannot set LimitNOFILE"
fi
exec setpriv "$@"
' run_under_unit "${privs[@]}" -- "$@"
