# Shared steps of the vendor demos' server trees (sourced by
# demo/VENDOR/prepare.sh): the release file, hba.conf and the simulated
# library's scenario, a copy of the simulated library, and PCI functions
# of the simulated sysfs.

# lay_out_server BUILD_DIR SERVER_DIR HERE LIBRARY_PATH
lay_out_server() {
  local build=$1 server=$2 here=$3 library=$4
  mkdir -p "$server/etc" "$server$(dirname "$library")"
  echo "Red Hat Enterprise Linux Server release 6.2 (Santiago)" > "$server/etc/redhat-release"
  install -m 644 "$here/hba.conf" "$server/etc/hba.conf"
  install -m 644 "$here/fcsimhba.conf" "$server/etc/fcsimhba.conf"
  install -m 755 "$build/sim/hbalib/libfcsimhba.so" "$server$library"
}

# pci_device SERVER_DIR VENDOR ADDRESS DEVICE SUBSYSTEM_DEVICE (hex, no 0x);
# the subsystem vendor is the vendor.
pci_device() {
  local dir="$1/sys/devices/pci0000:00/0000:00:03.0/$3"
  mkdir -p "$dir"
  printf '0x%s\n' "$2" > "$dir/vendor"
  printf '0x%s\n' "$4" > "$dir/device"
  printf '0x%s\n' "$2" > "$dir/subsystem_vendor"
  printf '0x%s\n' "$5" > "$dir/subsystem_device"
}
