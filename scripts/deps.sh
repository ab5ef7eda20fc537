#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libplist-dev libicu-dev libsqlite3-dev libpolyclipping-dev libyaml-cpp-dev
  qt6-base-dev qt6-multimedia-dev qt6-positioning-dev libgl-dev bison
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libgeographiclib-dev
  fonts-dejavu-core poppler-utils qpdf librsvg2-bin locales
  qt6-sensors-dev
  clang-14 libclang-rt-14-dev
  appstream desktop-file-utils dpkg-dev file
  ccache lld lintian
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The value tests check number text under a locale with a decimal comma;
# without it they say so and skip that case.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not generate de_DE.UTF-8" >&2
fi
