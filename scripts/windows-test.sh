#!/usr/bin/env bash
# Builds NPPChromasynPlugin.dll for 32- and 64-bit Windows and tests it under Wine: the export and
# import tables, then a test host of our own that loads the DLL from the unpacked release zip as
# the editor would and runs every menu command. The files the DLL writes and what it puts on the
# clipboard are compared byte for byte with the same conversions done by the Linux build of the
# core.
# The 32-bit DLL runs under the 32-bit Wine, the 64-bit one under the 64-bit Wine; no display is
# needed (Wine's null graphics driver, whose clipboard lives in the Wine server), and no browser
# or other program is ever started.
# WIN_BUILD_DIR (default build-windows) and BUILD_DIR (default build, the Linux build) as elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WIN_BUILD_DIR:-$root/build-windows}
linux_build=${BUILD_DIR:-$root/build}

install_wine() {
  local missing=()
  local p
  for p in wine wine64 wine32:i386; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]}; install them as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
    wine wine64 wine32:i386 >/dev/null
}

echo "== Windows build"
install_wine
bash "$root/scripts/windows-build.sh"
echo "== Linux reference build"
# Configured again first: a build folder made before the reference tool existed has no rule for it.
[ -f "$linux_build/CMakeCache.txt" ] && cmake "$linux_build" >/dev/null
BUILD_DIR=$linux_build bash "$root/scripts/build.sh" --target chromasyn-plugin-reference >/dev/null
reference=$linux_build/tests/windows/chromasyn-plugin-reference

failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# Exactly the six entry points, undecorated, and imports from system DLLs only: the editor finds
# the functions by name, and a user's machine has no mingw runtime.
check_tables() {
  local objdump=$1 dll=$2 label=$3 dump exports imports name
  dump=$("$objdump" -p "$dll")
  exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" |
    sed -n -E 's/^[[:space:]]*\[ *[0-9]+\] +//p' | sort | tr '\n' ' ')
  [ "$exports" = "beNotified getFuncsArray getName isUnicode messageProc setInfo " ] ||
    fail "$label: exports are: $exports"
  imports=$(sed -n -E 's/^[[:space:]]*DLL Name: +//p' <<<"$dump" | tr 'A-Z' 'a-z' | sort -u)
  [ -n "$imports" ] || fail "$label: no imports found"
  for name in $imports; do
    case $name in
      kernel32.dll | user32.dll | comdlg32.dll | shell32.dll | advapi32.dll | msvcrt.dll) ;;
      *) fail "$label: imports $name" ;;
    esac
  done
}

export WINEDEBUG=-all
# No Mono or Gecko installer prompts, and never the machine's browser.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d"

# A prefix per word size, made once and kept; the null graphics driver lets windows and modal
# dialogs work without a display.
make_prefix() {
  local prefix=$1 winearch=$2
  [ -f "$prefix/.chromasyn-ready" ] && return 0
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  WINEPREFIX=$prefix WINEARCH=$winearch wineboot --init >/dev/null 2>&1
  WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
  WINEPREFIX=$prefix wineserver -w
  touch "$prefix/.chromasyn-ready"
}

documents=$out/documents
mkdir -p "$documents"
# The editor's documents carry CR LF; the ANSI one spells its accents in windows-1252.
perl -pe 's/\n/\r\n/' "$root/tests/fixtures/windows/document.cpp" >"$documents/document.cpp"
printf '// r\xe9sum\xe9 na\xefve \xc4rger\r\nconst char* s = "\xa7 5 \xb5m \xbd";\r\n' >"$documents/ansi.cpp"

run_arch() {
  local arch=$1 winearch=$2 label=$3
  local build=$out/$arch/build prefix=$out/wine/$winearch
  local zip
  zip=$(ls "$build"/chromasyn-npp-*-"$label".zip)
  echo "== $label: $(basename "$zip")"

  check_tables "$arch-w64-mingw32-objdump" "$build/plugin/win32/NPPChromasynPlugin.dll" "$label"
  local listing
  listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
  for name in plugins/NPPChromasynPlugin/NPPChromasynPlugin.dll plugins/NPPChromasyn/filetypes.conf \
    plugins/NPPChromasyn/themes/notepad_pp.style plugins/NPPChromasyn/langDefs/cpp.lang; do
    [[ " $listing " == *" $name "* ]] || fail "$label: $name is not in the zip"
  done

  make_prefix "$prefix" "$winearch"
  # The editor's folder, named so that only wide paths find it: the release zip unpacked, the
  # test host beside it as the editor's executable.
  local editor="$prefix/drive_c/Éditeur 編集"
  local work="$prefix/drive_c/chromasyn-wine"
  rm -rf "$editor" "$work"
  mkdir -p "$editor"
  (cd "$editor" && cmake -E tar xf "$zip")
  cp "$build/tests/windows/chromasyn-testhost.exe" "$editor/"

  local log=$out/$label-testhost.log status=0
  # The host gives up by itself after two minutes; the timeout only catches a Wine that hangs.
  (cd "$editor" && WINEPREFIX=$prefix timeout 300 wine chromasyn-testhost.exe \
    "$(WINEPREFIX=$prefix winepath -w "$documents/document.cpp")" \
    "$(WINEPREFIX=$prefix winepath -w "$documents/ansi.cpp")") >"$log" 2>&1 || status=$?
  if [ "$status" -eq 124 ]; then
    WINEPREFIX=$prefix wineserver -k || true
  fi
  WINEPREFIX=$prefix wineserver -w
  sed "s/^/  /" "$log"
  [ "$status" -eq 0 ] || fail "$label: the test host reports failures (exit $status)"

  local acp
  acp=$(sed -n -E 's/^ansi code page ([0-9]+)\r?$/\1/p' "$log")
  [ -n "$acp" ] || acp=1252
  local ansi_title
  ansi_title=$(printf '\xe4nsi.cpp')

  # The selection the host converted with every setting on, and the ANSI document in UTF-8, as
  # the copy commands convert it.
  local first_line settings
  first_line=$(sed -n -E 's/^selection first line ([0-9]+)\r?$/\1/p' "$log")
  [ -n "$first_line" ] || first_line=0
  settings="--theme midnight --line-numbers $first_line --font Consolas --font-size 12 --tab-width 8 --wrap simple --line-length 40"
  iconv -f "CP$acp" -t UTF-8 "$documents/ansi.cpp" >"$documents/ansi-utf8.cpp"

  # Output (in the document folder; clipboard contents in the work folder, compared as they are),
  # format, file name, title, encoding, document (in the documents folder, or the work folder's
  # selection.cpp), reference options ("-" for none).
  local expected=(
    "sample.cpp.html" html sample.cpp sample.cpp UTF-8 document.cpp -
    "sample.cpp.xhtml" xhtml sample.cpp sample.cpp UTF-8 document.cpp -
    "sample.cpp.rtf" rtf sample.cpp sample.cpp UTF-8 document.cpp -
    "sample-latex.tex" latex sample.cpp sample.cpp UTF-8 document.cpp -
    "sample.cpp.tex" tex sample.cpp sample.cpp UTF-8 document.cpp -
    "sample.cpp.xml" xml sample.cpp sample.cpp UTF-8 document.cpp -
    "Makefile.html" html Makefile Makefile UTF-8 document.cpp -
    "änsi.cpp.xml" xml änsi.cpp "$ansi_title" "windows-$acp" ansi.cpp -
    "README.html" html README README UTF-8 document.cpp "--language cpp"
    "notes.zzz.html" html notes.zzz notes.zzz UTF-8 document.cpp -
    "defaults.html" html sample.cpp sample.cpp UTF-8 document.cpp -
    "settings.html" html sample.cpp sample.cpp UTF-8 selection.cpp "$settings"
    "settings.rtf" rtf sample.cpp sample.cpp UTF-8 selection.cpp "$settings"
    "malformed.html" html sample.cpp sample.cpp UTF-8 document.cpp -
    "dark.html" html sample.cpp sample.cpp UTF-8 document.cpp "--theme midnight"
    "opened.xml" xml sample.cpp sample.cpp UTF-8 document.cpp -
    "clipboard.rtf" rtf sample.cpp sample.cpp UTF-8 document.cpp --clipboard
    "clipboard-fragment.html" html sample.cpp sample.cpp UTF-8 document.cpp --clipboard
    "clipboard-ansi.rtf" rtf ansi.cpp ansi.cpp UTF-8 ansi-utf8.cpp --clipboard
    "clipboard-settings.rtf" rtf sample.cpp sample.cpp UTF-8 selection.cpp "$settings --clipboard"
    "clipboard-settings-fragment.html" html sample.cpp sample.cpp UTF-8 selection.cpp
    "$settings --clipboard"
  )
  local refs=$out/reference/$label i written ref input options
  rm -rf "$refs"
  mkdir -p "$refs"
  for ((i = 0; i < ${#expected[@]}; i += 7)); do
    ref="$refs/${expected[i]}"
    options=()
    [ "${expected[i + 6]}" = - ] || read -ra options <<<"${expected[i + 6]}"
    input=$documents/${expected[i + 5]}
    [ "${expected[i + 5]}" = selection.cpp ] && input=$work/selection.cpp
    "$reference" "${options[@]}" "${expected[i + 1]}" "$root/data" "${expected[i + 2]}" \
      "${expected[i + 3]}" "${expected[i + 4]}" "$input" "$ref" ||
      fail "$label: the Linux build does not convert ${expected[i]}"
    if [[ " ${options[*]} " == *" --clipboard "* ]]; then
      written="$work/${expected[i]}"
      cmp -s "$ref" "$written" || fail "$label: the clipboard's ${expected[i]} differs from the Linux build's"
    else
      written="$work/Übung 日本/${expected[i]}"
      if [ ! -f "$written" ]; then
        fail "$label: the DLL wrote no ${expected[i]}"
      elif ! perl -pe 's/\n/\r\n/' "$ref" | cmp -s - "$written"; then
        fail "$label: ${expected[i]} differs from the Linux build's conversion (with CR LF)"
        perl -pe 's/\n/\r\n/' "$ref" | cmp - "$written" | sed "s/^/  /" || true
      fi
    fi
  done
}

run_arch i686 win32 x86
run_arch x86_64 win64 x64

if [ "$failed" -ne 0 ]; then
  echo "Windows plug-in tests FAILED"
  exit 1
fi
echo "Windows plug-in tests passed"
