#!/usr/bin/env bash
# Installs what velaro needs on Debian 12, asking apt only for what is missing.
#   scripts/install-deps.sh          what building and running both programs needs
#   scripts/install-deps.sh --web    that, and what building the web page needs
#   scripts/install-deps.sh --test   all of that, and every tool of the tests, the static
#                                    checks, the fuzzing and the benchmarks
set -euo pipefail

# Building and running; without a display the run scripts start Xvfb, ask xdpyinfo
# whether a display answers, and take a screenshot with ImageMagick's import (the gallery's
# of its window, found with xwininfo and moved into view with xdotool).
run_packages=(
    build-essential cmake ninja-build pkg-config
    libglew-dev freeglut3-dev libglm-dev libgl1-mesa-dri libegl-dev libpng-dev libimgui-dev
    xvfb xauth x11-utils imagemagick xdotool
)
# Testing, on top of the above: one group per kind of tool, so that a new one is a line.
test_packages=(
    libgtest-dev libgmock-dev                        # unit tests
    python3 apitrace                                 # end-to-end tests
    valgrind clang libclang-rt-14-dev                # memcheck, fuzzing
    clang-format clang-tidy shellcheck               # static checks
    libbenchmark-dev                                 # benchmarks
)
# The gallery's web page: Emscripten builds it, the browser tests run in Debian's Chromium;
# their npm packages need npm, from Debian where the machine has none.
web_packages=(emscripten chromium)

packages=("${run_packages[@]}")
case "${1:-}" in
    "") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --test) packages+=("${test_packages[@]}" "${web_packages[@]}") ;;
    *) echo "usage: $0 [--web | --test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ -n "${1:-}" ] && ! command -v npm >/dev/null; then
    missing+=(npm)  # any node of 18 or later will do
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
