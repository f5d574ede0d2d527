#!/bin/bash
# Builds the simulated elxflash kit: OUTDIR/elxflashStandalone-linux-sim.zip,
# which unpacks to elxflashStandalone-linux-sim/lx/elxflash.sh. The script is
# stored with mode 644 (no execute bit): the component must make it
# executable itself.
#   make_kit.sh OUTDIR
set -euo pipefail
[ $# = 1 ] || { echo "usage: make_kit.sh OUTDIR" >&2; exit 2; }
src=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)/elxflashStandalone-linux-sim.zip
stage=$(mktemp -d /tmp/elxflash-kit.XXXXXX)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/elxflashStandalone-linux-sim/lx"
install -m 644 "$src/elxflash.sh" "$stage/elxflashStandalone-linux-sim/lx/elxflash.sh"
rm -f "$out"
(cd "$stage" && zip -q -X -r "$out" elxflashStandalone-linux-sim)
