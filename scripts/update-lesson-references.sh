#!/usr/bin/env bash
# Regenerates the lessons' reference pictures on purpose: each lesson's views rendered
# with its own solution, into lessons/NAME/reference/view-N.png. The gallery renders them
# offscreen at each view's fixed time, so the same bytes come out on every run. Look at
# the new pictures and at `git diff --stat lessons` before committing them.
#   scripts/update-lesson-references.sh [NAME...]   (default: every lesson)
# NAME is a lesson's folder ("04-diffuse") or its subject ("diffuse"). The gallery is
# built in $VELARO_BUILD_DIR (default: build) if it is not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${VELARO_BUILD_DIR:-build}
case $build_dir in /*) ;; *) build_dir=$root/$build_dir ;; esac
gallery="$build_dir/velaro-gallery"

[ -x "$gallery" ] || scripts/build.sh --programs "$build_dir"

if [ $# -eq 0 ]; then
    names=()
    for folder in lessons/[0-9]*-*/; do names+=("$(basename "$folder")"); done
    [ ${#names[@]} -gt 0 ] || { echo "no lessons in $root/lessons" >&2; exit 1; }
else
    names=("$@")
fi

for name in "${names[@]}"; do
    # Found as the gallery finds it: by folder, or by subject ("diffuse" is 04-diffuse).
    folder=
    for candidate in lessons/[0-9]*-*/; do
        base=$(basename "$candidate")
        if [ "$base" = "$name" ] || [ "${base#*-}" = "$name" ]; then
            folder=lessons/$base
            break
        fi
    done
    if [ -z "$folder" ]; then
        echo "no lesson '$name' in $root/lessons" >&2
        exit 1
    fi
    # Old pictures go first: a lesson that lost a view must not keep its picture.
    rm -rf "$folder/reference"
    # From the build folder, as the gallery runs there; every path given is absolute, so
    # the pictures land in the source tree, not in the build's copy of the lessons.
    (cd "$build_dir" &&
        timeout 120 "$gallery" --render "$root/$folder/reference" --lessons "$root/lessons" \
            --lesson "$(basename "$folder")" --shaders "$root/$folder/solution" >/dev/null)
    echo "Wrote $root/$folder/reference/ ($(find "$folder/reference" -name 'view-*.png' | wc -l) views)"
done
