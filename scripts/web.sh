#!/usr/bin/env bash
# The gallery in the browser: installs what is missing, builds the static site into
# build-web/site/ (the scenes compiled to WebAssembly by Emscripten, the page, the shader
# files) and serves it on loopback, printing the address.
#   scripts/web.sh               build, then serve on http://127.0.0.1:8000/
#   scripts/web.sh --port N      serve on port N instead
#   scripts/web.sh --build-only  build, and stop
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/web.sh [--port N] [--build-only]"
}

port=8000
build_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        --port)
            [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; usage >&2; exit 2; }
            port=$2
            shift 2
            ;;
        --build-only)
            build_only=1
            shift
            ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            echo "web.sh: unknown argument: $1" >&2
            usage >&2
            exit 2
            ;;
    esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "web.sh: --port $port is not a port number (1-65535)" >&2
    exit 2
fi

scripts/install-deps.sh --web
# The browser tests' and the benchmark's packages, from the committed lockfile, installed
# again only when it changed. No browser download: they use /usr/bin/chromium.
lock=tests/web/package-lock.json
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    [ "$lock" -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
# The page's own build-time packages (the code editor and esbuild), likewise.
lock=web/package-lock.json
if [ ! -f web/node_modules/.package-lock.json ] ||
    [ "$lock" -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
fi
# Another folder for a second build beside the usual one, e.g. VELARO_WEB_BUILD=build-web-2.
web_build=${VELARO_WEB_BUILD:-build-web}
emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null  # errors: stderr
cmake --build "$web_build"
if [ "$build_only" -eq 1 ]; then
    echo "built: $web_build/site/"
    exit 0
fi

echo "serving $web_build/site/ at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web_build/site"
