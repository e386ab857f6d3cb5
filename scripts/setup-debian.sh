#!/usr/bin/env bash
# Installs what CalyraWeather needs on Debian 12 (run as root, or it uses sudo).
#   scripts/setup-debian.sh          build and run dependencies
#   scripts/setup-debian.sh --test   also what the test suite needs
#   scripts/setup-debian.sh --screenshots   also what scripts/screenshot.sh needs
#   scripts/setup-debian.sh --windows  also the Windows cross-build, Wine and the
#                                    installer tools (combine with --test)
set -euo pipefail

test=0
screenshots=0
windows=0
for option in "$@"; do
    case "$option" in
        --test) test=1 ;;
        --screenshots) screenshots=1 ;;
        --windows) windows=1 ;;
        *) echo "unknown option $option" >&2; exit 2 ;;
    esac
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
    build-essential cmake pkg-config   # compiler and build system
    libwxgtk3.2-dev                    # wxWidgets 3.2 (GTK 3): windows, HTML view, config, zip, XML (the forecast)
    wx3.2-i18n                         # the framework's own Spanish and Catalan catalogues
    libcurl4-openssl-dev ca-certificates  # HTTPS downloads from the agency
    nlohmann-json3-dev                 # JSON reader (header-only) for the OpenData API's answers; the Windows cross-build uses it too
    gettext                            # msgfmt builds the translation catalogues
    cmark-gfm                          # the user manual's web page from docs/manual.md
)
if [ "$test" -eq 1 ]; then
    packages+=(
        libgtest-dev                   # GoogleTest (library and CMake package)
        xvfb xauth                     # a virtual display for the window tests
        python3 openssl                # loopback test server and its throwaway CA
        locales                        # Spanish locale for decimal-comma tests
        lintian desktop-file-utils appstream  # checks of the Debian package
        file                           # cpack finds the executables for dpkg-shlibdeps with it
        libicu-dev libnumbertext-dev libnumbertext-data  # number words: the table test regenerates them
        nlohmann-json3-dev libexpat1-dev  # output tests parse the shipped JSON and XML templates' output
        clang-format                   # CI checks the tree against .clang-format
        icecast2                       # a real stream server for the stream title tests
    )
fi
if [ "$screenshots" -eq 1 ]; then
    packages+=(
        xvfb x11-utils                 # a virtual display and xwininfo
        imagemagick xdotool python3    # the pictures, the pointer (tool tips), the loopback server
    )
fi
if [ "$windows" -eq 1 ]; then
    packages+=(
        mingw-w64 g++-mingw-w64-x86-64-posix  # the cross-compilers (posix threads)
        libz-mingw-w64-dev             # zlib for Windows
        wine wine64                    # runs the Windows tests and program
        nsis                           # makensis builds the installer
        xvfb xauth python3 openssl     # display, loopback server and certificates under Wine
        xz-utils dpkg-dev              # the prebuilt prefix; apt-get source for its own build
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$test" -eq 1 ]; then
    # Tests (and the screenshots) switch to these locales to check decimal
    # commas and dates.
    wanted=(es_ES.UTF-8 ca_ES.UTF-8 eu_ES.UTF-8 gl_ES.UTF-8 en_GB.UTF-8)
    regen=0
    for l in "${wanted[@]}"; do
        if ! locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}"; then
            as_root sed -i "s/^# *${l} UTF-8/${l} UTF-8/" /etc/locale.gen
            regen=1
        fi
    done
    [ "$regen" -eq 0 ] || as_root locale-gen >/dev/null
fi
