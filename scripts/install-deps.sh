#!/usr/bin/env bash
# Installs what velaro needs to build, run and test on Debian 12. Idempotent: it asks
# apt only when a package is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libglew-dev freeglut3-dev libglm-dev libgl1-mesa-dri libpng-dev
    xvfb xauth x11-utils xdotool imagemagick
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 apitrace valgrind clang libclang-rt-14-dev clang-format clang-tidy shellcheck
    emscripten chromium  # the gallery's web page: its build and its browser tests
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
# The browser tests' packages come through npm; any node of 18 or later will do.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
