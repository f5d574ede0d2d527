// Test helper: a simulated sysfs with PCI device directories, each holding
// "vendor", "device", "subsystem_vendor" and "subsystem_device" as the
// kernel shows them ("0x1077\n"). Devices can sit below bridges, which are
// device directories themselves. Tests: tests/inventory/*.
#ifndef SIM_HBALIB_SIM_SYSFS_H_
#define SIM_HBALIB_SIM_SYSFS_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SimPciDevice {
  // Directory below /sys, e.g. "devices/pci0000:00/0000:00:1c.0/0000:05:00.1".
  std::string dir;
  unsigned vendor = 0, device = 0, subsystemVendor = 0, subsystemDevice = 0;
  // Attribute files to leave out ("vendor", "device", "subsystem_device"...).
  std::vector<std::string> missing;
};

// Absolute file paths ("/sys/...") and their contents.
std::vector<std::pair<std::string, std::string>> SimSysfsFiles(
    const std::vector<SimPciDevice>& devices);

// Places the files through put (for instance SimServer::PutFile).
void PutSimSysfs(const std::vector<SimPciDevice>& devices,
                 const std::function<void(const std::string&, const std::string&)>& put);

#endif  // SIM_HBALIB_SIM_SYSFS_H_
