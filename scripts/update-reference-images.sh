#!/usr/bin/env bash
# Regenerates the reference pictures of tests/e2e/test_picture.py on purpose: builds the
# viewer, runs it under a virtual display, captures the outlines and the shaded state at the
# start-up camera and writes them to tests/e2e/reference/. Then the gallery's: every scene
# filled at 256x256 into tests/e2e/reference/gallery/ (tests/e2e/test_gallery_render.py),
# and their contact sheet as docs/gallery.png, and the outlined mobile that the web page's
# tests compare with (tests/web/reference/). Look at the new pictures and at
# `git diff --stat` before committing them.
#   scripts/update-reference-images.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${1:-build}

cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target velaro velaro-gallery

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd tests/e2e
VELARO_BINARY="$root/$build_dir/velaro" VELARO_SHADER_DIR="$root/shaders" \
    timeout 120 "$root/scripts/with-display.sh" python3 -c '
import sys, test_picture, viewer
with viewer.Viewer() as v:
    test_picture.capture(v, sys.argv[1])
    v.quit()
' "$scratch"

mkdir -p reference
for state in outlines shaded; do
    if ! cmp -s "$scratch/$state.png" "$scratch/$state-again.png" &&
        [ "$(compare -metric AE "$scratch/$state.png" "$scratch/$state-again.png" null: 2>&1)" != 0 ]; then
        echo "The $state picture changed between two frames: not written" >&2
        exit 1
    fi
    if [ -f "reference/$state.png" ]; then
        changed=$(compare -metric AE "reference/$state.png" "$scratch/$state.png" null: 2>&1 || true)
        echo "reference/$state.png: $changed pixels differ from the previous one"
    fi
    cp "$scratch/$state.png" "reference/$state.png"
done
echo "Wrote $(pwd)/reference/outlines.png and shaded.png"

# The gallery renders offscreen, without a display, at a fixed simulated time: the same
# bytes on every run.
mkdir -p "$scratch/gallery" reference/gallery
cp "$root"/shaders/BasicShading.* "$root"/shaders/LightShading.* "$scratch/gallery/"
(cd "$scratch/gallery" &&
    timeout 120 "$root/$build_dir/velaro-gallery" --render out --size 256x256 >/dev/null)
for picture in "$scratch"/gallery/out/*-filled.png; do
    cp "$picture" reference/gallery/
done
cp "$scratch/gallery/out/contact-sheet.png" "$root/docs/gallery.png"
echo "Wrote $(pwd)/reference/gallery/*-filled.png and $root/docs/gallery.png"
# The web page's outlines are held against the desktop's (tests/web/gallery.test.mjs).
cp "$scratch/gallery/out/mobile-outlines.png" "$root/tests/web/reference/"
echo "Wrote $root/tests/web/reference/mobile-outlines.png"
