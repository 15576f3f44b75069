#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; quick when all are present.
#   scripts/install-deps.sh [--fuzz]   (--fuzz: also clang and its libFuzzer runtime, for `make fuzz`)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libgl-dev libcurl4-openssl-dev libsqlite3-dev sqlite3 libssl-dev openssl zlib1g-dev libzip-dev
  nlohmann-json3-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  qtkeychain-qt6-dev gnome-keyring dbus dbus-x11 xvfb xauth x11-utils openbox libxcb1-dev
  fp-compiler fp-units-db
  fonts-dejavu-core
  poppler-utils strace
  dpkg-dev desktop-file-utils appstream librsvg2-bin lintian
)
if [[ ${1:-} == --fuzz ]]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
