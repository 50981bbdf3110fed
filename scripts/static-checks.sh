#!/usr/bin/env bash
# Static checks beside the compiler's warnings, any finding of which fails: clang-format,
# clang-tidy (configured in .clang-tidy) over every C++ file of ours in the build folder's
# compile database, and a shell linter over the scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c' | grep -v '^tests/fuzz/')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# Only the files the build compiles have their flags; headers are checked through them.
echo "clang-tidy: the compile database of $build_dir"
run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" \
    "$PWD/(app|camera|keyframe|geometry|models|shading|platform|gallery|bench|tests/unit|tests/support)/.*\.cpp$" \
    >"$build_dir/clang-tidy.log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$build_dir/clang-tidy.log" | grep -E "(warning|error):" | sort -u
    echo "clang-tidy found the above (full log: $build_dir/clang-tidy.log)"
    exit 1
}

mapfile -t scripts < <(git ls-files '*.sh')
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck -x "${scripts[@]}"
echo "static checks: clean"
