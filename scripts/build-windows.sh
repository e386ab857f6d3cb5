#!/usr/bin/env bash
# Cross-builds CalyraWeather for 64-bit Windows with MinGW-w64.
#
#   scripts/build-windows.sh [--prefix DIR] [--build-dir DIR] [TARGET...]
#
# BUILD_TYPE (default Release), JOBS (default 2) and CALYRA_WERROR (ON: warnings
# fail the build; CI sets it) may be set.
# TARGETs are CMake targets (default: CalyraWeather calyraweather-cli core_tests); "installer"
# also makes build-win/CalyraWeather-<version>-setup.exe. The result is
# build-win/bin/CalyraWeather.exe with Lang\, manual\, regions.ini, municipalities.tsv and resources.dll
# beside it.
#
# The Windows libraries come from a prefix, the first of:
#   --prefix DIR, or $CALYRA_MINGW_PREFIX
#   ../shared/mingw-sdk/calyra-mingw-sdk-2.tar.xz beside the project, checked
#     (sha256) and unpacked once into the cache:
#     ${XDG_CACHE_HOME:-~/.cache}/calyraweather/mingw-sdk-<sha256 prefix>
#   /opt/calyra-mingw-sdk, when it holds a prefix
#   the cache's own build by scripts/build-mingw-sdk.sh (slow: wxWidgets), in
#     ${XDG_CACHE_HOME:-~/.cache}/calyraweather/mingw-sdk-built
# A prefix can live in any folder: the build calls its wx-config script
# with --prefix, and absolute links into the folder where the tarball was
# built are made relative when it is unpacked. A build folder configured
# from another prefix (a cleaned cache, another XDG_CACHE_HOME) is
# configured afresh: its cache still names that prefix's files.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/calyraweather"
sdk_tarball="$root/../shared/mingw-sdk/calyra-mingw-sdk-2.tar.xz"
sdk_sha256=b4e3d59c5c4ef6f5484c73f6e45cf518ce4251dcb9d2f7cfb3c0aa7fbdaf5894

prefix="${CALYRA_MINGW_PREFIX:-}"
build_dir="$root/build-win"
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix="$2"; shift 2 ;;
        --build-dir) build_dir="$2"; shift 2 ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(CalyraWeather calyraweather-cli core_tests)

# A prefix is judged by the files the build reads, never through a link.
wx_config_name=x86_64-w64-mingw32-msw-unicode-static-3.2
is_prefix() {
    [ -f "$1/lib/wx/config/$wx_config_name" ] &&
        [ -f "$1/lib/libwx_baseu-3.2-x86_64-w64-mingw32.a" ] &&
        [ -f "$1/lib/libwx_baseu_xml-3.2-x86_64-w64-mingw32.a" ] &&
        [ -f "$1/lib/libexpat.a" ] &&
        [ -f "$1/lib/cmake/CURL/CURLConfig.cmake" ] &&
        [ -f "$1/lib/libgtest.a" ]
}

# The tarball was built in /opt/calyra-mingw-sdk and holds absolute links
# into it (bin/wx-config); point them at the same file in this folder.
relink_into() {
    local dir="$1" built_in=/opt/calyra-mingw-sdk link target
    while IFS= read -r -d '' link; do
        target="$(readlink "$link")"
        case "$target" in
            "$built_in"/*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$dir/${target#"$built_in"/}")" "$link" ;;
        esac
    done < <(find "$dir" -type l -lname '/*' -print0)
}

if [ -z "$prefix" ] && [ -f "$sdk_tarball" ]; then
    prefix="$cache/mingw-sdk-${sdk_sha256:0:12}"
    if ! is_prefix "$prefix"; then
        echo "Checking and unpacking $sdk_tarball into $prefix"
        echo "$sdk_sha256  $sdk_tarball" | sha256sum --check --quiet
        rm -rf "$prefix.part" && mkdir -p "$prefix.part"
        tar -xJf "$sdk_tarball" -C "$prefix.part"
        relink_into "$prefix.part"
        rm -rf "$prefix" && mv "$prefix.part" "$prefix"
    fi
fi
if [ -z "$prefix" ] && is_prefix /opt/calyra-mingw-sdk; then
    prefix=/opt/calyra-mingw-sdk
fi
if [ -z "$prefix" ]; then
    prefix="$cache/mingw-sdk-built"
    is_prefix "$prefix" || "$root/scripts/build-mingw-sdk.sh" "$prefix"
fi
is_prefix "$prefix" || { echo "No Windows libraries in $prefix" >&2; exit 1; }
echo "Windows libraries: $prefix"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The cache keeps the paths found in the prefix it was configured from
# (CURL_DIR, GTest_DIR, wx-config); with another prefix they must be found
# again. The compiled objects stay.
fresh=()
cached_prefix="$(sed -n 's/^CALYRA_MINGW_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)"
if [ -n "$cached_prefix" ] && [ "$cached_prefix" != "$prefix" ]; then
    echo "$build_dir was configured from $cached_prefix: configuring it afresh"
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -S "$root" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCALYRA_MINGW_PREFIX="$prefix" -DCALYRA_BUILD_TESTS=ON \
    -DCALYRA_WERROR="${CALYRA_WERROR:-OFF}" \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "${launcher[@]}"
cmake --build "$build_dir" -j"${JOBS:-2}" -t "${targets[@]}"
