#!/bin/bash
# Lays out the QLogic demo: a package with the catalogue and the simulated
# qlafwupdate (mode 644: the component makes it executable), and a server
# tree for sim/simserver --root with four adapters served by the simulated
# vendor library over a simulated sysfs, libhbalinux listed beside it. The
# tool's query reports their multiboot images; against the kit they need an
# upgrade (2.00 -> 2.10), a downgrade (3.10 -> 3.00), a rewrite (3.00,
# found in an entry listing two adapters), and nothing (not in the
# catalogue).
#
#   bash demo/qlogic/prepare.sh BUILD_DIR SERVER_DIR PACKAGE_DIR
set -euo pipefail
[ $# = 3 ] || { echo "usage: $0 BUILD_DIR SERVER_DIR PACKAGE_DIR" >&2; exit 2; }
build=$1 server=$2 package=$3
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../sim/vendortools"

mkdir -p "$package"
install -m 644 "$here/reference.xml" "$package/reference.xml"
install -m 644 "$tools/qlafwupdate" "$package/qlafwupdate"

mkdir -p "$server/etc/qlafwupdate-sim" "$server/usr/lib64"
echo "Red Hat Enterprise Linux Server release 6.2 (Santiago)" > "$server/etc/redhat-release"
install -m 644 "$here/hba.conf" "$server/etc/hba.conf"
install -m 644 "$here/fcsimhba.conf" "$server/etc/fcsimhba.conf"
install -m 644 "$here/qlafwupdate-scenario" "$server/etc/qlafwupdate-sim/scenario"
install -m 755 "$build/sim/hbalib/libfcsimhba.so" "$server/usr/lib64/libqlsdm-x86_64.so"

# PCI functions: address, device id, subsystem device id (vendor 0x1077).
pci_device() {
  local dir="$server/sys/devices/pci0000:00/0000:00:03.0/$1"
  mkdir -p "$dir"
  printf '0x1077\n' > "$dir/vendor"
  printf '0x%s\n' "$2" > "$dir/device"
  printf '0x1077\n' > "$dir/subsystem_vendor"
  printf '0x%s\n' "$3" > "$dir/subsystem_device"
}
pci_device 0000:05:00.0 2532 015c
pci_device 0000:05:00.1 2532 015d
pci_device 0000:06:00.0 2031 024a
pci_device 0000:07:00.0 8001 017d
