#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, run and test Brisklane.
# Idempotent: refreshes the package lists and installs only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config git clang-format lld
  # fuzzing: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the till
  qt6-base-dev qt6-svg-dev libqt6svg6 qcoro-qt6-dev qtkeychain-qt6-dev
  # the service
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev
  libsoci-dev libboost-dev libsqlite3-dev sqlite3 libsodium-dev libjwt-dev
  # the shared service: PostgreSQL (the tests run a private cluster) and HTTPS certificates
  libpq-dev postgresql-15 openssl
  libcairo2-dev libpango1.0-dev libzint-dev
  # product photos: decoding and thumbnails
  libvips-dev
  # the till: reading large answers fast
  libsimdjson-dev
  # printing
  libcups2-dev cups cups-client
  # tests and benchmarks
  libgtest-dev libbenchmark-dev xvfb xauth poppler-utils zbar-tools
  fonts-dejavu-core fonts-noto-core gnome-keyring dbus dbus-x11 libsecret-tools
  # looking at the till under Xvfb: window dumps turned into PNG
  x11-apps imagemagick
  # the 1 ms network benchmark: a delayed link between two namespaces (iproute2 makes them)
  vde-switch vde-wirefilter iproute2 iputils-ping
  # Debian packages: building (CPack runs dpkg-shlibdeps) and checking them
  dpkg-dev lintian desktop-file-utils appstream systemd file curl procps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
