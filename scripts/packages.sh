#!/usr/bin/env bash
# Debian 12 packages: what building and running Vellumora needs, and what the tests add.
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-webengine-dev
  libjpeg62-turbo-dev libpng-dev libtiff-dev zlib1g-dev libopenjp2-7-dev
  libcups2-dev libcurl4-openssl-dev libfreetype-dev libfontconfig-dev
  cups cups-client cups-filters
  fontconfig fonts-liberation2 fonts-dejavu-core
)
TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  poppler-utils python3 python3-pyftpdlib
  imagemagick netpbm giflib-tools libtiff-tools libjpeg-turbo-progs libopenjp2-tools
  libimage-exiftool-perl pngcheck inkscape pstoedit
  xvfb xauth
  e2fsprogs mount
  fonts-tlwg-loma-ttf fonts-noto-color-emoji
)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Tests prove that files and fixed number formats ignore a decimal-comma user locale.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE.utf8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  install_packages locales
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
}
