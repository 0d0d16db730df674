#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Safe to run again: apt-get skips what is already installed. With --if-missing it does nothing
# when every package is installed already (the other scripts call it that way).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6opengl6-dev
  qt6-websockets-dev qt6-webengine-dev qt6-webchannel-dev qt6-declarative-dev qt6-positioning-dev
  qt6-httpserver-dev qcoro-qt6-dev libsimdjson-dev
  libgl-dev libfontconfig-dev
  fonts-noto-cjk
  breeze-icon-theme-rcc libqt6svg6 qt6-translations-l10n
  xvfb libgl1-mesa-dri
)

if [ "${1:-}" = "--if-missing" ] && dpkg -s "${PACKAGES[@]}" >/dev/null 2>&1; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
