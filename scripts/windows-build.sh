#!/usr/bin/env bash
# Cross-builds the Notepad++ plug-in NPPChromasynPlugin.dll for 32-bit (i686) and 64-bit
# (x86_64) Windows with mingw-w64, PCRE2 built statically from Debian's source package, and
# writes the release zips.
# Usage: scripts/windows-build.sh [cmake --build arguments...]
# WIN_BUILD_DIR (default build-windows) holds the PCRE2 source, both PCRE2 builds and both
# plug-in builds; WIN_ARCHES (default "i686 x86_64") selects the targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WIN_BUILD_DIR:-$root/build-windows}
arches=${WIN_ARCHES:-i686 x86_64}
jobs=$(nproc)
pcre2_version=10.42
pcre2_package=pcre2=10.42-1   # the pin matters: newer revisions' sources are not served everywhere

toolchain_packages=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 dpkg-dev)
"$root/scripts/install-deps.sh" "${toolchain_packages[@]}"
mkdir -p "$out"

# Enables source indexes just long enough to fetch PCRE2's source package; the apt configuration
# is put back byte for byte on every way out, including failures and interrupts.
fetch_pcre2_source() {
  local src=$out/src
  [ -f "$src/pcre2-$pcre2_version/CMakeLists.txt" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "PCRE2's source is missing in $src; fetching it needs root (apt-get source $pcre2_package)" >&2
    exit 1
  fi
  local saved
  saved=$(mktemp -d)
  cp -a /etc/apt/sources.list.d "$saved/"
  [ -f /etc/apt/sources.list ] && cp -a /etc/apt/sources.list "$saved/"
  # shellcheck disable=SC2064
  trap "restore_apt_sources '$saved'" EXIT

  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -i -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n -E 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
      >/etc/apt/sources.list.d/chromasyn-pcre2-src.list
  fi
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  rm -rf "$src.tmp"
  mkdir -p "$src.tmp"
  (cd "$src.tmp" && apt-get source -qq "$pcre2_package" >/dev/null)
  rm -rf "$src"
  mv "$src.tmp" "$src"

  restore_apt_sources "$saved"
  trap - EXIT
}

restore_apt_sources() {
  local saved=$1
  rm -rf /etc/apt/sources.list.d
  cp -a "$saved/sources.list.d" /etc/apt/sources.list.d
  [ -f "$saved/sources.list" ] && cp -a "$saved/sources.list" /etc/apt/sources.list
  rm -rf "$saved"
  # Drop the source indexes again so that the machine's package lists are as they were.
  apt-get -o DPkg::Lock::Timeout=600 update -qq || true
}

build_pcre2() {
  local arch=$1 build=$out/$arch/pcre2-build prefix=$out/$arch/pcre2
  grep -qs PCRE2_STATIC "$prefix/lib/pkgconfig/libpcre2-8.pc" && return 0
  cmake -S "$out/src/pcre2-$pcre2_version" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF \
    -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF >/dev/null
  cmake --build "$build" --parallel "$jobs" --target install >/dev/null
  # PCRE2's CMake build does not put the static-linking define into its pkg-config file.
  sed -i -E 's/^Cflags:.*/& -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-8.pc"
}

# The plug-in's build: core without re-indentation (no Artistic Style for Windows here), no
# GoogleTest, no command-line tool; the plug-in DLL, the test host and the release zip.
build_plugin() {
  local arch=$1 build=$out/$1/build
  shift
  export PKG_CONFIG_LIBDIR=$out/$arch/pcre2/lib/pkgconfig
  export PKG_CONFIG_PATH=
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$out/$arch/pcre2" \
      -DCHROMASYN_WITH_ASTYLE=OFF \
      -DCHROMASYN_BUILD_TESTS=OFF -DCHROMASYN_BUILD_BENCH=OFF -DCHROMASYN_BUILD_CLI=OFF >/dev/null
  fi
  cmake --build "$build" --parallel "$jobs" "$@"
}

fetch_pcre2_source
for arch in $arches; do
  build_pcre2 "$arch"
  build_plugin "$arch" "$@"
done
