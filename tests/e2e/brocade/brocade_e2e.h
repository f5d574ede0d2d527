// Shared pieces of the end-to-end tests of fcbootfw-brocade: a catalogue,
// adapters served by the simulated vendor library over a simulated sysfs,
// and the texts a run prints.
#ifndef TESTS_E2E_BROCADE_BROCADE_E2E_H_
#define TESTS_E2E_BROCADE_BROCADE_E2E_H_

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/hbalib/sim_hba_scenario.h"
#include "sim/sim_server.h"
#include "sim/vendortools/sim_vendor_tools.h"
#include "tests/e2e/e2e_texts.h"
#include "tests/support/hba_world.h"

namespace brocade_e2e {

inline std::string Exe() { return FC_BROCADE_EXE; }

inline const std::string kReportDone = "Generating self-discovery XML...done.\n";
inline const std::string kNoAdapters = "WARNING! : No supported adapters found.\n";
inline const std::string kNothingDone = "NOTICE : No operation was done.\n";
inline const std::string kNoHardware = "ERROR! : No supported hardware was found.\n";
inline const std::string kCommand = "./bcu_bootupdate boot --update bfa_boot_fw -a";
inline const std::string kCall = "bcu_bootupdate boot --update bfa_boot_fw -a\n";

// What the simulated tool's update writes on its three descriptors.
inline const std::string kToolOutput =
    "bcu_bootupdate: updating the boot code of all adapters from bfa_boot_fw\n"
    "bcu_bootupdate: warning: simulated tool, no boot code written\n"
    "bcu_bootupdate: trace on descriptor 3\n";

// Three devices, each with the boot code version 3.2.3.0 in the kit. The
// last one's key begins with a subsystem-only key the world below yields.
inline const std::string kCatalogue =
    "<?xml version=\"1.0\"?>\n"
    "<corvam_fchba_reference>\n"
    "  <devices>\n"
    "    <device><type value=\"Fibre Channel HBA\"/><device_id value=\"1657.0013.1657.0014\"/>"
    "<model value=\"1020 10Gb 2-port CNA\"/><firmware value=\"3.2.3.0\"/>"
    "<bios value=\"3.2.3.0\"/><duration value=\"240\"/></device>\n"
    "    <device><type value=\"Fibre Channel CNA\"/><device_id value=\"1657.0017.1657.001A\"/>"
    "<model value=\"825 8Gb 2-port HBA\"/><firmware value=\"3.2.3.0\"/>"
    "<bios value=\"3.2.3.0\"/><duration value=\"300\"/></device>\n"
    "    <device><type value=\"Fibre Channel HBA\"/><device_id value=\"1657.0016.1657.0016\"/>"
    "<model value=\"prefix trap\"/><firmware value=\"3.2.3.0\"/>"
    "<bios value=\"3.2.3.0\"/><duration value=\"60\"/></device>\n"
    "  </devices>\n"
    "</corvam_fchba_reference>\n";

// The adapter maker's library at its usual place, listed in /etc/hba.conf.
inline const char kVendorLib[] = "/usr/lib64/bfahbaapi.so";
// A generic HBA library without the vendor extension.
inline const char kGenericLib[] = "/usr/lib/fcsim/generic.so";

// An adapter at a PCI location with the given ids and boot code text.
struct Adapter {
  std::string name;  // unique: the libraries open adapters by name
  std::string node_wwn;
  unsigned device;            // PCI device id (vendor 0x1657)
  unsigned subsystem_device;  // subsystem vendor 0x1657
  unsigned bus;
  unsigned function;
  std::string option_rom;
};

inline SimHbaAdapter Simulated(const Adapter& a) {
  SimHbaAdapter s = hbaworld::Adapter(a.name, a.node_wwn, (a.subsystem_device << 16) | 0x1657,
                                      a.bus, a.function);
  s.texts = {{"Model", a.name}, {"OptionROMVersion", a.option_rom}};
  return s;
}

inline std::string Address(const Adapter& a) {
  char text[32];
  std::snprintf(text, sizeof text, "0000:%02x:00.%x", a.bus, a.function);
  return text;
}

// The adapters through the vendor library, each with its sysfs device;
// generic adapters through the generic library, without a location (their
// key holds the subsystem ids alone). Debian's libhbalinux is listed too.
inline void PutWorld(SimServer& server, const std::vector<Adapter>& adapters,
                     const std::vector<Adapter>& generic = {}) {
  std::vector<SimHbaAdapter> vendor_adapters, generic_adapters;
  std::vector<SimPciDevice> devices;
  for (const Adapter& a : adapters) {
    vendor_adapters.push_back(Simulated(a));
    devices.push_back(hbaworld::Device(hbaworld::PciDir(Address(a)), 0x1657, a.device, 0x1657,
                                       a.subsystem_device));
  }
  for (const Adapter& a : generic) generic_adapters.push_back(Simulated(a));
  hbaworld::PutLibrary(server, kVendorLib, SimHbaVariant::kFull);
  std::string conf = std::string("com.brocade.bfahbaapi\t") + kVendorLib + "\n";
  std::vector<SimHbaLibrary> libraries = {{kVendorLib, {}, vendor_adapters}};
  if (!generic.empty()) {
    hbaworld::PutLibrary(server, kGenericLib, SimHbaVariant::kNoExtension);
    conf += std::string("org.generic ") + kGenericLib + "\n";
    libraries.push_back({kGenericLib, {}, generic_adapters});
  }
  conf += "org.libhbalinux /usr/lib/libhbalinux.so.2\n";
  server.PutFile("/etc/hba.conf", conf);
  server.PutFile(kSimHbaScenarioPath, SimHbaScenarioText(libraries));
  hbaworld::PutSysfs(server, devices);
}

// Kit 3.2.3.0 against these: an upgrade, a downgrade (10 > 3), a rewrite,
// and an adapter the catalogue does not list.
inline const Adapter kUpgrade = {"Brocade-1020-0", "2000000533000001", 0x0013, 0x0014, 5, 0,
                                 "BIOS 3.0.0.1 (build 7)"};
inline const Adapter kDowngrade = {"Brocade-825-1", "2000000533000002", 0x0017, 0x001a, 6, 1,
                                   "10.2.3.4"};
inline const Adapter kRewrite = {"Brocade-1020-2", "2000000533000003", 0x0013, 0x0014, 8, 0,
                                 "3.2.3.0"};
// Reported by the generic library only: no location, so its key is the
// subsystem ids alone, "1657.0016".
inline const Adapter kLocationUnknown = {"Brocade-1860-4", "2000000533000004", 0x0016, 0x0016, 0,
                                         0, "3.0.0.1"};
inline const Adapter kUnlisted = {"Brocade-415-3", "2000000533000005", 0x0021, 0x0015, 7, 0,
                                  "3.0.0.1"};

// A package with the catalogue and the tool; the tool's update ends as the
// scenario says ("exit N", "kill-parent").
inline void PutPackage(SimServer& server, const std::string& scenario) {
  server.PutWorkFile("reference.xml", kCatalogue);
  PutBrocadeTool(server, scenario);
}

// The console of a flash run from "Performing flash" on.
inline std::string FlashLines(int code, int result) {
  return "Performing flash -- DO NOT INTERRUPT!\nExecuting flash engine: " + kCommand + "\n" +
         "Flash Engine exit code: " + std::to_string(code) + "\n" + "Flash complete [" +
         std::to_string(result) + "]\n";
}

// The same lines in the log, with what the tool wrote between the
// command and its code.
inline std::string FlashLog(int code, int result, const std::string& tool_output) {
  std::string lines = FlashLines(code, result);
  size_t at = lines.find("Flash Engine exit code");
  return lines.substr(0, at) + tool_output + lines.substr(at);
}

inline std::string CallsOf(SimServer& server) {
  return server.WorkFileExists(kBrocadeCalls) ? server.ReadWorkFile(kBrocadeCalls) : "";
}

}  // namespace brocade_e2e

#endif  // TESTS_E2E_BROCADE_BROCADE_E2E_H_
