#!/usr/bin/env bash
# Installs the Debian packages ORSO++ needs to build, test and run.
# Idempotent: does nothing (and needs no network) when every package and locale is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkgconf ccache git python3
  qt6-base-dev qt6-svg-dev libgl-dev
  libeigen3-dev libxrl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
)

# Window stacking and focus tests: a window manager on the virtual display, and Qt's X11
# platform to show windows there (scripts/test.sh).
packages+=(openbox qt6-qpa-plugins)
# A plot that belongs to a dialog tells the window manager its owner over the X connection.
packages+=(libxcb1-dev)
# The FORTRAN-to-C assistant of the Utilities menu hands its files to the converter f2c.
packages+=(f2c)
# The tests of numbers under a desktop language with a decimal comma need such a locale.
packages+=(locales)
comma_locale=de_DE.UTF-8

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix "${comma_locale/UTF-8/utf8}"; then
  echo "Generating the locale $comma_locale"
  "${sudo_cmd[@]}" localedef -i "${comma_locale%%.*}" -f UTF-8 "$comma_locale"
fi
