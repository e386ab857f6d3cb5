#!/usr/bin/env bash
# Builds the Windows (MinGW-w64, 64-bit) libraries CalyraWeather needs into a
# prefix, from Debian's source packages:
#   expat          static, DTD support off (for wxWidgets' xml library)
#   libpng         static
#   wxWidgets 3.2  static, MSW, only base, net, xml, core, adv and html (+ builtin regex)
#   libcurl        static, HTTP and HTTPS only, TLS through Schannel
#   GoogleTest     static, gtest and gtest_main
# zlib comes from Debian's libz-mingw-w64-dev. Debian's wxWidgets source
# (+dfsg) bundles neither expat nor libpng: they come from their own source
# packages.
#
#   scripts/build-mingw-sdk.sh PREFIX
#
# Needs: mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake dpkg-dev
# (scripts/setup-debian.sh --windows). The deb-src lines are derived from the
# machine's own apt sources, in a private apt state under the work folder, so
# the machine's configuration is left alone. wxWidgets alone takes about 25
# minutes on two cores.
set -euo pipefail

prefix="${1:?usage: $0 PREFIX}"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
host=x86_64-w64-mingw32
jobs="${JOBS:-2}"
work="$(mktemp -d "${TMPDIR:-/tmp}/calyra-mingw-sdk.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export CC=$host-gcc-posix CXX=$host-g++-posix

# A private apt configuration whose sources are the machine's, as deb-src.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list"
else
    : > "$apt_dir/sources.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Debug::NoLocking=1")
apt-get "${apt_options[@]}" update -qq
source_of() { # package -> unpacked source folder
    (cd "$work" && apt-get "${apt_options[@]}" source -qq "$1" >/dev/null)
    find "$work" -maxdepth 1 -type d -name "$2-*" | head -1
}

# GoogleTest
gtest_src="$(source_of googletest googletest)"
cmake -S "$gtest_src" -B "$work/gtest-build" \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=$CC -DCMAKE_CXX_COMPILER=$CXX \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
cmake --build "$work/gtest-build" -j"$jobs"
cmake --install "$work/gtest-build"

# libcurl: HTTP and HTTPS only, the system's certificate store through Schannel.
curl_src="$(source_of curl curl)"
cmake -S "$curl_src" -B "$work/curl-build" \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=$CC -DCMAKE_RC_COMPILER=$host-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/$host -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON \
    -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
    -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF \
    -DUSE_NGHTTP2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
    -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_COOKIES=ON -DCURL_DISABLE_ALTSVC=ON \
    -DCURL_DISABLE_HSTS=ON -DCURL_DISABLE_NTLM=ON -DCURL_DISABLE_KERBEROS_AUTH=ON \
    -DCURL_DISABLE_NEGOTIATE_AUTH=ON -DCURL_DISABLE_AWS=ON -DCURL_DISABLE_NETRC=ON \
    -DENABLE_UNIX_SOCKETS=OFF
cmake --build "$work/curl-build" -j"$jobs"
cmake --install "$work/curl-build"

# The toolchain's settings for the CMake-built C libraries below.
c_library=(-DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=$CC -DCMAKE_RC_COMPILER=$host-windres
    -DCMAKE_FIND_ROOT_PATH="$prefix;/usr/$host" -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

# expat, for wxWidgets' xml library: static, without DTD support, so no
# parameter entities and no external DTDs are ever read.
expat_src="$(source_of expat expat)"
cmake -S "$expat_src" -B "$work/expat-build" "${c_library[@]}" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF -DEXPAT_NS=ON \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_BUILD_PKGCONFIG=ON
cmake --build "$work/expat-build" -j"$jobs"
cmake --install "$work/expat-build"

# libpng, for the images wxWidgets reads (the tray and window icons).
png_src="$(source_of libpng1.6 libpng1.6)"
cmake -S "$png_src" -B "$work/png-build" "${c_library[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cmake --build "$work/png-build" -j"$jobs"
cmake --install "$work/png-build"

# wxWidgets: the MSW port, static, only what the program uses. XML_STATIC:
# expat's headers otherwise declare its functions as imported from a DLL.
wx_src="$(source_of wxwidgets3.2 wxwidgets3.2)"
mkdir -p "$work/wx-build"
(cd "$work/wx-build" && "$wx_src/configure" --prefix="$prefix" --host=$host \
    CPPFLAGS="-I$prefix/include -DXML_STATIC" LDFLAGS="-L$prefix/lib" \
    --disable-shared --enable-unicode --with-msw --with-zlib=sys --with-libpng=sys \
    --without-libjpeg --without-libtiff --with-expat=sys --without-liblzma --with-regex=builtin \
    --without-opengl --disable-xrc --disable-aui --disable-ribbon --disable-propgrid \
    --disable-richtext --disable-stc --disable-mediactrl --disable-webview --disable-webrequest \
    --disable-debugreport --disable-sockets --disable-tests \
    && make -j"$jobs" && make install)
# The framework's own catalogues, under the prefix's share/locale (the
# project's build copies wxstd.mo for each language from there).
for po in "$wx_src"/locale/*.po; do
    lang="$(basename "$po" .po)"
    mkdir -p "$prefix/share/locale/$lang/LC_MESSAGES"
    msgfmt -o "$prefix/share/locale/$lang/LC_MESSAGES/wxstd-3.2.mo" "$po"
done
# Relative links only (wxWidgets installs bin/wx-config as an absolute one),
# so that the prefix still works once moved or packed and unpacked elsewhere.
while IFS= read -r -d '' link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$(readlink "$link")")" "$link"
done < <(find "$prefix" -type l -lname '/*' -print0)
echo "Windows libraries installed in $prefix"
