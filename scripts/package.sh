#!/bin/bash
# Writes one vendor's component package, laid out as the update manager
# unpacks it: the executable under its shipped name, reference.xml, the
# vendor's kit or tools, and a README. Both OUT/fcbootfw-VENDOR-VERSION.tar.gz
# and the same as .zip. A thin front for CMake's install() rules and CPack.
#
#   bash scripts/package.sh VENDOR --catalogue FILE [--kit FILE]... [--out DIR]
#                           [--build-dir TREE]
#
#   VENDOR          emulex, qlogic or brocade
#   --catalogue     the package's catalogue, installed as reference.xml
#   --kit           the vendor's kit or tool, repeatable: emulex
#                   elxflashStandalone*.zip; qlogic qlafwupdate; brocade
#                   bcu_bootupdate and bfa_boot_fw
#   --out           where the packages go (default: the current directory)
#   --build-dir     package the executables of this already configured
#                   tree instead of building the Release tree build-release
#
# Refuses (message on standard error, status 1) an unknown vendor, a
# missing catalogue or one the component's reader refuses, and a kit the
# component would not find; status 2 for a wrong command line.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: bash scripts/package.sh emulex|qlogic|brocade --catalogue FILE [--kit FILE]..." \
       "[--out DIR] [--build-dir TREE]" >&2
  exit 2
}
refuse() { echo "package: $*" >&2; exit 1; }
# Runs a command quietly; shows its output when it fails.
quiet() {
  local output
  if ! output=$("$@" 2>&1); then echo "$output" >&2; return 1; fi
}

[ $# -ge 1 ] || usage
vendor=$1; shift
catalogue="" out=$PWD tree=""
kits=()
while [ $# -gt 0 ]; do
  case "$1" in
    --catalogue) [ $# -ge 2 ] || usage; catalogue=$2; shift 2 ;;
    --kit) [ $# -ge 2 ] || usage; kits+=("$2"); shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; tree=$2; shift 2 ;;
    *) echo "package: unknown option '$1'" >&2; usage ;;
  esac
done

case "$vendor" in
  emulex) exe=fcbootfw wanted="elxflashStandalone*.zip" ;;
  qlogic) exe=fcbootfw-qlogic wanted="qlafwupdate" ;;
  brocade) exe=fcbootfw-brocade wanted="bcu_bootupdate or bfa_boot_fw" ;;
  *) refuse "unknown vendor '$vendor' (emulex, qlogic or brocade)" ;;
esac
[ -n "$catalogue" ] || refuse "no catalogue given (--catalogue FILE)"
[ -f "$catalogue" ] || refuse "catalogue '$catalogue' not found"
catalogue=$(realpath -- "$catalogue")
kit_list=""
for kit in "${kits[@]}"; do
  name=$(basename -- "$kit") found=0
  case "$vendor:$name" in
    emulex:elxflashStandalone*.zip|qlogic:qlafwupdate|brocade:bcu_bootupdate|brocade:bfa_boot_fw)
      found=1 ;;
  esac
  [ "$found" = 1 ] || refuse "the $vendor component would not find kit '$name' (wanted: $wanted)"
  [ -f "$kit" ] || refuse "kit '$kit' not found"
  kit_list+="${kit_list:+;}$(realpath -- "$kit")"
done
mkdir -p "$out"
out=$(realpath -- "$out")

package_vars=(-DFC_PACKAGE_VENDOR="$vendor" -DFC_PACKAGE_CATALOGUE="$catalogue"
              -DFC_PACKAGE_KITS="$kit_list")
if [ -n "$tree" ]; then
  [ -f "$tree/CMakeCache.txt" ] || refuse "'$tree' is not a configured build tree"
  tree=$(realpath -- "$tree")
else
  tree="$src/build-release"
  quiet cmake -S "$src" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF \
    "${package_vars[@]}" || refuse "cannot configure $tree"
fi
quiet ninja -C "$tree" -j2 "$exe" fccatalogue-check || refuse "cannot build $exe in $tree"

"$tree/fccatalogue-check" "$catalogue" >/dev/null 2>&1 \
  || refuse "catalogue '$catalogue' is malformed: the component's reader refuses it"

if [ "$tree" = "$src/build-release" ]; then
  config="$tree/CPackConfig.cmake"
else
  # Packaging an existing tree leaves its cache alone: a small project of
  # its own installs the tree's executables with the same layout.
  scratch=$(mktemp -d /tmp/fcbootfw-package.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  quiet cmake -S "$src/packaging" -B "$scratch" -DFC_BUILD_DIR="$tree" "${package_vars[@]}" \
    || refuse "cannot configure the packaging of $tree"
  config="$scratch/CPackConfig.cmake"
fi
quiet cpack --config "$config" -G "TGZ;ZIP" -B "$out" || refuse "cpack failed"
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$config")
echo "$out/fcbootfw-$vendor-$version.tar.gz"
echo "$out/fcbootfw-$vendor-$version.zip"
