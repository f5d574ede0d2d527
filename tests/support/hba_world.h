// Builders of a simulated adapter world, shared by the inventory tests and
// the component tests: adapters served by the simulated vendor library, PCI
// devices of the simulated sysfs, and library copies placed in a simulated
// server. Each test adjusts the returned records to its case.
#ifndef TESTS_SUPPORT_HBA_WORLD_H_
#define TESTS_SUPPORT_HBA_WORLD_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/hbalib/sim_hba_scenario.h"
#include "sim/hbalib/sim_sysfs.h"
#include "sim/sim_server.h"

namespace hbaworld {

// An adapter with one port whose WWN is the node WWN with "21" in front of
// its last 14 digits; ids are both its vendor-specific id and its PCI
// subsystem ids (subsystem device in the high 16 bits).
inline SimHbaAdapter Adapter(const std::string& name, const std::string& nodeWwn = "2000000000000000",
                             uint32_t ids = 0, unsigned bus = 0, unsigned function = 0) {
  SimHbaAdapter a;
  a.name = name;
  a.nodeWwn = nodeWwn;
  a.vendorSpecificId = ids;
  a.pciSubsystemIds = ids;
  a.pciBus = bus;
  a.pciFunction = function;
  SimHbaPort port;
  port.wwn = "21" + nodeWwn.substr(2);
  a.ports = {port};
  return a;
}

// A PCI device directory below /sys (dir relative to /sys).
inline SimPciDevice Device(const std::string& dir, unsigned vendor, unsigned device,
                           unsigned subsystemVendor, unsigned subsystemDevice) {
  SimPciDevice d;
  d.dir = dir;
  d.vendor = vendor;
  d.device = device;
  d.subsystemVendor = subsystemVendor;
  d.subsystemDevice = subsystemDevice;
  return d;
}

// The usual place of an adapter function in the simulated sysfs.
inline std::string PciDir(const std::string& address) {
  return "devices/pci0000:00/0000:00:03.0/" + address;
}

// A copy of a built simulated library at path in the server.
inline void PutLibrary(SimServer& server, const std::string& path,
                       SimHbaVariant variant = SimHbaVariant::kFull) {
  server.PutFile(path, ReadFileText(SimHbaLibraryFile(variant)), 0755);
}

// The PCI devices as the server's prepared /sys tree.
inline void PutSysfs(SimServer& server, const std::vector<SimPciDevice>& devices) {
  PutSimSysfs(devices, [&](const std::string& p, const std::string& c) { server.PutFile(p, c); });
}

}  // namespace hbaworld

#endif  // TESTS_SUPPORT_HBA_WORLD_H_
