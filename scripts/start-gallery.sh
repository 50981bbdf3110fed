#!/usr/bin/env bash
# Starts the gallery of a build folder with the arguments given, from that folder, where
# its shaders are. scripts/gallery.sh builds it and then comes here; the tests come here
# with their own build.
#   scripts/start-gallery.sh BUILD_FOLDER [gallery arguments]
# A relative --render folder is taken from where the command was typed and handed on
# absolute, so that the paths the gallery prints open from anywhere. Without a display and
# without --render the gallery runs under a private Xvfb for a few seconds; a screenshot of
# its window, at the window's size (--window), goes to BUILD_FOLDER/gallery-screenshot.png
# and its path is printed.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 1 ] || [ ! -x "$1/velaro-gallery" ]; then
    echo "usage: $0 BUILD_FOLDER [gallery arguments] (the folder of velaro-gallery)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift

absolute() {
    case $1 in
        /* | "") printf '%s' "$1" ;;  # an empty folder is the gallery's to refuse
        *) printf '%s' "$PWD/$1" ;;
    esac
}

# The gallery's own reading of its command line: these options take the next argument,
# whatever it looks like, unless written --name=value.
args=()
render=false
while [ $# -gt 0 ]; do
    case $1 in
        --render=*)
            render=true
            args+=("--render=$(absolute "${1#--render=}")")
            ;;
        --render)
            render=true
            args+=("$1")
            if [ $# -gt 1 ]; then
                args+=("$(absolute "$2")")
                shift
            fi
            ;;
        --scene | --size | --time | --window)
            args+=("$1")
            if [ $# -gt 1 ]; then
                args+=("$2")
                shift
            fi
            ;;
        *) args+=("$1") ;;
    esac
    shift
done

cd "$build"
if $render || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
    exec "$scripts/with-display.sh" ./velaro-gallery "${args[@]}"
fi

screenshot=$build/gallery-screenshot.png
rm -f "$screenshot"
# The gallery runs for three seconds unless it stops by itself (--help, a bad argument):
# then its status is the script's and there is no screenshot. The inner shell expands its
# own variables; the path and the arguments arrive as its own.
# shellcheck disable=SC2016
"$scripts/with-display.sh" bash -c '
    screenshot=$1
    shift
    ./velaro-gallery "$@" &
    gallery=$!
    for _ in 1 2 3 4 5 6; do
        sleep 0.5
        if ! kill -0 "$gallery" 2>/dev/null; then
            wait "$gallery"
            exit
        fi
    done
    # The gallery window alone, found by its title, at its own size: a crop of the screen
    # would have a fixed size and keep its place on the screen as a page offset. Without a
    # window manager freeglut leaves the window at -1,-1, its first row and column off the
    # screen, where no pixel can be read: it is moved into view first and given a moment
    # to draw them.
    read -r window _ < <(xwininfo -root -tree | grep -m1 "\"velaro-gallery:")
    if [ -z "${window:-}" ]; then
        echo "no gallery window to take a screenshot of" >&2
        kill "$gallery"
        wait "$gallery" || true
        exit 1
    fi
    xdotool windowmove "$window" 0 0
    sleep 0.5
    import -window "$window" +repage "$screenshot"
    kill "$gallery"
    wait "$gallery" || true
' _ "$screenshot" "${args[@]}"
if [ -f "$screenshot" ]; then
    echo "No display here: the gallery ran under Xvfb; its screenshot is at $screenshot"
fi
