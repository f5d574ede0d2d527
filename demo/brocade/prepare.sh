#!/bin/bash
# Lays out the Brocade demo: a package with the catalogue, the simulated
# bcu_bootupdate and its boot image (mode 644: the component makes the tool
# executable), and a server tree for sim/simserver --root with four
# adapters served by the simulated vendor library over a simulated sysfs.
# Against the kit's boot code 3.2.3.0 they need: an upgrade (3.0.0.1), a
# downgrade (10.2.3.4), a rewrite (3.2.3.0), and nothing (not in the
# catalogue).
#
#   bash demo/brocade/prepare.sh BUILD_DIR SERVER_DIR PACKAGE_DIR
set -euo pipefail
[ $# = 3 ] || { echo "usage: $0 BUILD_DIR SERVER_DIR PACKAGE_DIR" >&2; exit 2; }
build=$1 server=$2 package=$3
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../sim/vendortools"

mkdir -p "$package"
install -m 644 "$here/reference.xml" "$package/reference.xml"
install -m 644 "$tools/bcu_bootupdate" "$package/bcu_bootupdate"
install -m 644 "$tools/bfa_boot_fw" "$package/bfa_boot_fw"

mkdir -p "$server/etc/bcu-sim" "$server/usr/lib64"
echo "Red Hat Enterprise Linux Server release 6.2 (Santiago)" > "$server/etc/redhat-release"
install -m 644 "$here/hba.conf" "$server/etc/hba.conf"
install -m 644 "$here/fcsimhba.conf" "$server/etc/fcsimhba.conf"
install -m 644 "$here/bcu-scenario" "$server/etc/bcu-sim/scenario"
install -m 755 "$build/sim/hbalib/libfcsimhba.so" "$server/usr/lib64/bfahbaapi.so"

# PCI functions: address, device id, subsystem device id (vendor 0x1657).
pci_device() {
  local dir="$server/sys/devices/pci0000:00/0000:00:03.0/$1"
  mkdir -p "$dir"
  printf '0x1657\n' > "$dir/vendor"
  printf '0x%s\n' "$2" > "$dir/device"
  printf '0x1657\n' > "$dir/subsystem_vendor"
  printf '0x%s\n' "$3" > "$dir/subsystem_device"
}
pci_device 0000:05:00.0 0013 0014
pci_device 0000:06:00.0 0017 001a
pci_device 0000:08:00.0 0013 0014
pci_device 0000:07:00.0 0021 0015
