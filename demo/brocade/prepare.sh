#!/bin/bash
# Lays out the Brocade demo's server tree for sim/simserver --root (the
# package itself comes from scripts/package.sh): four adapters served by
# the simulated vendor library over a simulated sysfs, and the simulated
# bcu_bootupdate's scenario.
# Against the kit's boot code 3.2.3.0 they need: an upgrade (3.0.0.1), a
# downgrade (10.2.3.4), a rewrite (3.2.3.0), and nothing (not in the
# catalogue).
#
#   bash demo/brocade/prepare.sh BUILD_DIR SERVER_DIR
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 BUILD_DIR SERVER_DIR" >&2; exit 2; }
build=$1 server=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=demo/server_world.sh
. "$here/../server_world.sh"

lay_out_server "$build" "$server" "$here" /usr/lib64/bfahbaapi.so
mkdir -p "$server/etc/bcu-sim"
install -m 644 "$here/bcu-scenario" "$server/etc/bcu-sim/scenario"

# PCI functions: address, device id, subsystem device id.
pci_device "$server" 1657 0000:05:00.0 0013 0014
pci_device "$server" 1657 0000:06:00.0 0017 001a
pci_device "$server" 1657 0000:08:00.0 0013 0014
pci_device "$server" 1657 0000:07:00.0 0021 0015
