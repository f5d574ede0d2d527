// PCI device lookup through sysfs: finds the directory of the device at a
// PCI domain, bus and function (any device number) whose subsystem IDs
// match, and reads its vendor and device IDs. Everything goes through the
// shell (find, grep, cat, wc) and stat.
// Tests: tests/inventory/pci_lookup_simtest.cc.
#ifndef INVENTORY_PCI_LOOKUP_H_
#define INVENTORY_PCI_LOOKUP_H_

#include <cstdint>
#include <string>

// Vendor and device ID as "%.4x%.4x" (10772532), or "N/A" when no device
// matches. The first directory in find's order that passes wins.
std::string GetPciDeviceId(uint8_t domain, uint8_t bus, uint8_t function,
                           unsigned subsystemVendorId, unsigned subsystemDeviceId);

#endif  // INVENTORY_PCI_LOOKUP_H_
