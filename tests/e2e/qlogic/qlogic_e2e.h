// Shared pieces of the end-to-end runs of fcbootfw-qlogic: a server world
// of adapters served by the simulated vendor library over one or two
// libraries listed in /etc/hba.conf (Debian's libhbalinux beside them), a
// simulated sysfs, the simulated qlafwupdate, a catalogue, and the texts a
// run prints.
#ifndef TESTS_E2E_QLOGIC_QLOGIC_E2E_H_
#define TESTS_E2E_QLOGIC_QLOGIC_E2E_H_

#include <sys/stat.h>

#include <string>
#include <vector>

#include "sim/hbalib/sim_hba_scenario.h"
#include "sim/sim_server.h"
#include "sim/vendortools/sim_vendor_tools.h"
#include "tests/e2e/e2e_texts.h"
#include "tests/support/hba_world.h"

namespace qle2e {

inline std::string Exe() { return FC_QLOGIC_EXE; }

inline const std::string kFlashing = "Performing flash -- DO NOT INTERRUPT!\n";
inline const std::string kToLog =
    " 1>> /var/mox/Component.log 2>> /var/mox/Component.log 3>> /var/mox/Component.log";

// The vendor library at one of its fixed paths, and a second library whose
// adapters' PCI location cannot be read (no extension entry points).
inline const char kVendorLib[] = "/usr/lib64/libqlsdm-x86_64.so";
inline const char kGenericLib[] = "/usr/lib/fcsim/generic.so";
inline const char kHbaLinux[] = "/usr/lib/libhbalinux.so.2";

// Adapters of the standard world: node WWN "2000001B3200000N", port WWN
// "2100001B3200000N". Names must differ: the libraries open adapters by
// name.
inline SimHbaAdapter Adapter(const std::string& name, int n, uint32_t ids, unsigned bus,
                             unsigned function) {
  return hbaworld::Adapter(name, "2000001B3200000" + std::to_string(n), ids, bus, function);
}

inline SimPciDevice Device(const std::string& address, unsigned v, unsigned d, unsigned sv,
                           unsigned sd) {
  return hbaworld::Device(hbaworld::PciDir(address), v, d, sv, sd);
}

// The standard world: three adapters of the vendor library (two listed in
// the catalogue, one not), one of the second library found by the
// contained-id lookup, libhbalinux listed beside them.
//   A1 1077.2532.1077.015c  port 21:00:00:1B:32:00:00:01
//   A2 1077.2532.1077.015d  port ...:02
//   A3 1077.2031.1077.024a  port ...:03 (not in the catalogue)
//   A4 key 1077.0133        port ...:04 (location unknown)
inline void PutWorld(SimServer& server) {
  hbaworld::PutLibrary(server, kVendorLib);
  hbaworld::PutLibrary(server, kGenericLib, SimHbaVariant::kNoExtension);
  server.PutFile(
      kSimHbaScenarioPath,
      SimHbaScenarioText({{kVendorLib, {},
                           {Adapter("qlogic QLE2562", 1, 0x015C1077, 5, 0),
                            Adapter("qlogic QLE2562-1", 2, 0x015D1077, 5, 1),
                            Adapter("qlogic QLE2672", 3, 0x024A1077, 6, 0)}},
                          {kGenericLib, {}, {Adapter("qlogic QLE2460", 4, 0x01331077, 0, 0)}}}));
  server.PutFile("/etc/hba.conf", std::string("com.qlogic\t") + kVendorLib + "\n" +
                                      "org.fcsim.generic " + kGenericLib + "\n" +
                                      "org.libhbalinux " + kHbaLinux + "\n");
  hbaworld::PutSysfs(server, {Device("0000:05:00.0", 0x1077, 0x2532, 0x1077, 0x015c),
                              Device("0000:05:00.1", 0x1077, 0x2532, 0x1077, 0x015d),
                              Device("0000:06:00.0", 0x1077, 0x2031, 0x1077, 0x024a)});
}

// Catalogue: A1 exactly (upper case); A2 inside a text of two ids; A4 by
// its partial key. Boot versions 2.10, 3.00, 1.29.
inline const std::string kCatalogue =
    "<?xml version=\"1.0\"?>\n"
    "<corvam_fchba_reference>\n"
    "  <devices>\n"
    "    <device><type value=\"Fibre Channel HBA\"/><device_id value=\"1077.2532.1077.015C\"/>"
    "<model value=\"QLE2562 &amp; 8Gb\"/><firmware value=\"5.06\"/><bios value=\"3.00\"/>"
    "<boot value=\"2.10\"/><duration value=\"240\"/></device>\n"
    "    <device><type value=\"FC HBA\"/>"
    "<device_id value=\"1077.2532.1077.015e 1077.2532.1077.015D\"/>"
    "<model value=\"QLE2562 dual\"/><boot value=\"3.00\"/><duration value=\"300\"/></device>\n"
    "    <device><type value=\"FC HBA\"/><device_id value=\"1077.2422.1077.0133\"/>"
    "<model value=\"QLE2460\"/><boot value=\"1.29\"/><duration value=\"180\"/></device>\n"
    "  </devices>\n"
    "</corvam_fchba_reference>\n";

// The five query lines of one instance.
inline std::string Instance(const std::string& number, const std::string& image,
                            const std::string& port) {
  return "query HBA Instance: " + number + "\nquery Flash Image: " + image +
         "\nquery Port Name: " + port + "\nquery Model: QLE2562\nquery Status: ready\n";
}

// A query in which A1 holds 2.00 (upgrade), A2 3.00 (rewrite), A4 1.50
// (downgrade).
inline const std::string kQuery = Instance("0", "3.00", "21-00-00-1b-32-00-00-02") +
                                  Instance("1", "2.00", "21-00-00-1b-32-00-00-01") +
                                  Instance("2", "1.50", "21-00-00-1b-32-00-00-04");
// Only rewrites and downgrades.
inline const std::string kQueryNoUpgrade = Instance("0", "3.00", "21-00-00-1b-32-00-00-02") +
                                           Instance("1", "2.10", "21-00-00-1b-32-00-00-01") +
                                           Instance("2", "1.50", "21-00-00-1b-32-00-00-04");

// The world, the catalogue and the tool with its scenario.
inline void SetUpPackage(SimServer& server, const std::string& scenario) {
  PutWorld(server);
  server.PutWorkFile("reference.xml", kCatalogue);
  PutQLogicTool(server, scenario);
}

}  // namespace qle2e

#endif  // TESTS_E2E_QLOGIC_QLOGIC_E2E_H_
