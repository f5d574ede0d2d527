// The simulated sysfs files.
#include "sim/hbalib/sim_sysfs.h"

#include <algorithm>
#include <cstdio>

std::vector<std::pair<std::string, std::string>> SimSysfsFiles(
    const std::vector<SimPciDevice>& devices) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const SimPciDevice& d : devices) {
    const std::pair<const char*, unsigned> attributes[] = {
        {"vendor", d.vendor},
        {"device", d.device},
        {"subsystem_vendor", d.subsystemVendor},
        {"subsystem_device", d.subsystemDevice}};
    for (const auto& a : attributes) {
      // An attribute named in missing produces no file at all.
      if (std::find(d.missing.begin(), d.missing.end(), a.first) != d.missing.end()) continue;
      char value[16];
      // The value is padded to four hex digits, so vendor 0x1077 gives "0x1077\n". Even eight
      // digits fit in the 16 bytes.
      std::snprintf(value, sizeof value, "0x%04x\n", a.second);
      files.emplace_back("/sys/" + d.dir + "/" + a.first, value);
    }
  }
  return files;
}

void PutSimSysfs(const std::vector<SimPciDevice>& devices,
                 const std::function<void(const std::string&, const std::string&)>& put) {
  // The whole list is built first, then put is called once per file in device and attribute order.
  for (const auto& file : SimSysfsFiles(devices)) put(file.first, file.second);
}
