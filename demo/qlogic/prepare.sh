#!/bin/bash
# Lays out the QLogic demo's server tree for sim/simserver --root (the
# package itself comes from scripts/package.sh): four adapters served by
# the simulated vendor library over a simulated sysfs, libhbalinux listed
# beside it, and the simulated qlafwupdate's scenario. The
# tool's query reports their multiboot images; against the kit they need an
# upgrade (2.00 -> 2.10), a downgrade (3.10 -> 3.00), a rewrite (3.00,
# found in an entry listing two adapters), and nothing (not in the
# catalogue).
#
#   bash demo/qlogic/prepare.sh BUILD_DIR SERVER_DIR
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 BUILD_DIR SERVER_DIR" >&2; exit 2; }
build=$1 server=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=demo/server_world.sh
. "$here/../server_world.sh"

lay_out_server "$build" "$server" "$here" /usr/lib64/libqlsdm-x86_64.so
mkdir -p "$server/etc/qlafwupdate-sim"
install -m 644 "$here/qlafwupdate-scenario" "$server/etc/qlafwupdate-sim/scenario"

# PCI functions: address, device id, subsystem device id.
pci_device "$server" 1077 0000:05:00.0 2532 015c
pci_device "$server" 1077 0000:05:00.1 2532 015d
pci_device "$server" 1077 0000:06:00.0 2031 024a
pci_device "$server" 1077 0000:07:00.0 8001 017d
