#!/usr/bin/env bash
# Builds the Debian package in a build folder, unpacks it into a scratch
# root and checks what a user would get: the installed runner's --once
# against the loopback server (exit statuses and the export file byte for
# byte), the user manual and its pictures beside the programs, the desktop
# entry and AppStream validators, and lintian.
#   scripts/check-package.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB 2>&1 | tail -n 1)
deb=$(ls -t "$build"/calyraweather_*.deb | head -n1)
echo "package: $deb"
dpkg-deb -f "$deb" Depends
dpkg-deb -x "$deb" "$root"

"$root/usr/bin/calyraweather-cli" --version
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/calyraweather" --version
python3 tests/cli/test_runner.py --program "$root/usr/bin/calyraweather-cli" \
    OnceExitStatus NoDisplay 2>&1 | tail -n 3

# Help > Manual opens manual/manual.html beside the programs; every picture
# it shows must be there too.
manual=$(find "$root/usr/lib" -type d -path '*/calyraweather/manual' | head -n1)
[ -n "$manual" ] && grep -q '<h2 id="command-line">' "$manual/manual.html" \
    || { echo "no user manual in the package" >&2; exit 1; }
for picture in $(grep -o 'src="[^"]*"' "$manual/manual.html" | sed 's/^src="//; s/"$//'); do
    [ -s "$manual/$picture" ] || { echo "the manual's picture $picture is not in the package" >&2; exit 1; }
done
echo "manual: ${manual#"$root"}"

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Warnings are listed but do not fail the check; errors do.
lintian --fail-on error "$deb" 2>/dev/null
echo "package check passed"
