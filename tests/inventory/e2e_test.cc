// End to end: the test-only inventory component in a simulated server with
// "/etc/hba.conf", the simulated vendor library at the listed and the fixed
// vendor paths, Debian's libhbalinux, and a simulated /sys. An empty
// inventory ends the run with the warning and 7; otherwise the report shows
// one device per adapter, keyed by its PCI identity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/hbalib/sim_hba_scenario.h"
#include "sim/hbalib/sim_sysfs.h"
#include "sim/sim_server.h"
#include "tests/support/hba_world.h"
#include "tests/e2e/report_lines.h"

namespace {

// Console text printed before the discovery outcome in every run.
const std::string kLoaded =
    "---------------------------------------------------\n"
    "Loading references...done.\nPerforming discovery...\n";
// Printed only when adapters were found and the report was written.
const std::string kReportDone = "Generating self-discovery XML...done.\n";
// The reference catalogue, written into the work directory before each run.
const std::string kCatalogue =
    "<?xml version=\"1.0\"?>\n<corvam_fchba_reference>\n  <devices>\n"
    "    <device><type value=\"FC HBA\"/><device_id value=\"10df.f100.10df.f10a\"/>"
    "<model value=\"LPe12002\"/><firmware value=\"2.01a12\"/><duration value=\"120\"/>"
    "</device>\n  </devices>\n</corvam_fchba_reference>\n";
const char kQLogicLib[] = "/usr/lib64/libqlsdm-x86_64.so";
const char kGenericLib[] = "/usr/lib/fcsim/generic.so";
// kEmulexLib is never listed in hba.conf, yet its adapter reaches the report, so it is found at
// its fixed path.
const char kEmulexLib[] = "/lib/cim/libemsdm.so";

using hbaworld::PutLibrary;

// An adapter whose model, firmware and boot texts come from its name and
// node WWN.
SimHbaAdapter Adapter(const std::string& name, const std::string& wwn, uint32_t ids,
                      unsigned bus, unsigned function) {
  // The model is the name after its first space, so "qlogic QLE2562" gives "QLE2562". The firmware
  // and boot texts take the WWN from index 14, its last two digits, so "2000001B32000001" gives
  // "fw-01" and "boot-01". The boot text's trailing spaces do not reach the report.
  SimHbaAdapter a = hbaworld::Adapter(name, wwn, ids, bus, function);
  a.texts = {{"Model", name.substr(name.find(' ') + 1)},
             {"FirmwareVersion", "fw-" + wwn.substr(14)},
             {"OptionROMVersion", "boot-" + wwn.substr(14) + "   "}};
  return a;
}

SimPciDevice Device(const std::string& address, unsigned v, unsigned d, unsigned sv,
                    unsigned sd) {
  // Plants a PCI function at that address with vendor, device, subsystem vendor and subsystem
  // device ids.
  return hbaworld::Device(hbaworld::PciDir(address), v, d, sv, sd);
}

SimRun RunReport(SimServer& server) {
  server.PutWorkFile("reference.xml", kCatalogue);
  // Asks for a discovery report written to r.xml in the work directory.
  return server.Run(FC_INVENTORY_EXE, {"/d", "r.xml"});
}

TEST(InventoryEndToEnd, EmptyInventoryWarnsAndFails) {
  // Each case leaves the inventory empty. The console must then show the warning after the loading
  // lines, exit with 7, write nothing to stderr and log exactly what it printed.
  struct Case {
    const char* name;
    std::string conf;  // empty: no configuration file
  } cases[] = {
      {"no configuration file", ""},
      {"only comments", "# nothing here\n\n"},
      {"libhbalinux without Fibre Channel hosts",
       "org.libhbalinux /usr/lib/libhbalinux.so.2\n"},
      {"library that cannot be loaded", "org.none /usr/lib/fcsim/none.so\n"},
  };
  for (const Case& c : cases) {
    SimServer server;
    // An empty conf means the file is removed, not written empty.
    if (c.conf.empty())
      server.Remove("/etc/hba.conf");
    else
      server.PutFile("/etc/hba.conf", c.conf);
    SimRun run = RunReport(server);
    EXPECT_EQ(run.out, kLoaded + "WARNING! : No supported adapters found.\n") << c.name;
    EXPECT_EQ(run.status, 7) << c.name;
    EXPECT_EQ(run.log, run.out) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
  }
}

TEST(InventoryEndToEnd, OneAdapterThroughItsVendorLibrary) {
  SimServer server;
  PutLibrary(server, kQLogicLib, SimHbaVariant::kFull);
  server.PutFile(kSimHbaScenarioPath,
                 SimHbaScenarioText({{kQLogicLib, {},
                                      {Adapter("qlogic QLE2562", "2000001B32000001", 0x015C1077,
                                               5, 1)}}}));
  server.PutFile("/etc/hba.conf", std::string("com.qlogic\t") + kQLogicLib + "\n");
  // The adapter's bus 5 and function 1 select this function, and its four ids form the key.
  PutSimSysfs({Device("0000:05:00.1", 0x1077, 0x2532, 0x1077, 0x015c)},
              [&](const std::string& p, const std::string& c) { server.PutFile(p, c); });
  SimRun run = RunReport(server);
  EXPECT_EQ(run.out, kLoaded + kReportDone);
  EXPECT_EQ(run.status, 3);
  std::string report = server.ReadWorkFile("r.xml");
  EXPECT_EQ(Values(report, "device_id"), std::vector<std::string>{"1077.2532.1077.015c"});
  EXPECT_EQ(Values(report, "product_id"), std::vector<std::string>{"QLE2562"});
  // One active_version per item: firmware first, then boot.
  EXPECT_EQ(Values(report, "active_version"), (std::vector<std::string>{"fw-01", "boot-01"}));
  // The node WWN is followed by the port WWN.
  EXPECT_EQ(Values(report, "message")[0], "20:00:00:1B:32:00:00:01 21:00:00:1B:32:00:00:01");
}

// A library planted in the package directory and listed by a relative path
// with a directory part is never loaded; listed by its absolute path, the
// same library gives the adapter.
TEST(InventoryEndToEnd, RelativeLibraryPathsAreNotLoaded) {
  struct Case {
    std::string listed;  // "" : the library's absolute path
    bool found;
  } cases[] = {{"./lib.so", false}, {"sub/../lib.so", false}, {"", true}};
  for (const Case& c : cases) {
    SimServer server;
    const std::string absolute = server.WorkDir() + "/lib.so";
    const std::string listed = c.listed.empty() ? absolute : c.listed;
    SCOPED_TRACE(listed);
    server.PutWorkFile("lib.so", ReadFileText(SimHbaLibraryFile(SimHbaVariant::kFull)), 0755);
    // Creates the sub directory, so sub/../lib.so names an existing file.
    server.PutWorkFile("sub/keep", "");
    SimHbaAdapter a = Adapter("qlogic QLE2562", "2000001B32000001", 0x015C1077, 5, 1);
    // The scenario gives the adapter under both names. Only the path rule therefore stops a
    // relative listing from reporting it.
    server.PutFile(kSimHbaScenarioPath,
                   SimHbaScenarioText({{listed, {}, {a}}, {absolute, {}, {a}}}));
    server.PutFile("/etc/hba.conf", "org.planted " + listed + "\n");
    PutSimSysfs({Device("0000:05:00.1", 0x1077, 0x2532, 0x1077, 0x015c)},
                [&](const std::string& p, const std::string& t) { server.PutFile(p, t); });
    SimRun run = RunReport(server);
    if (c.found) {
      EXPECT_EQ(run.out, kLoaded + kReportDone);
      EXPECT_EQ(run.status, 3);
    } else {
      EXPECT_EQ(run.out, kLoaded + "WARNING! : No supported adapters found.\n");
      EXPECT_EQ(run.status, 7);
    }
  }
}

TEST(InventoryEndToEnd, SeveralAdaptersAndLibraries) {
  SimServer server;
  PutLibrary(server, kQLogicLib, SimHbaVariant::kFull);
  PutLibrary(server, kGenericLib, SimHbaVariant::kNoExtension);
  PutLibrary(server, kEmulexLib, SimHbaVariant::kNoRegister);
  SimHbaAdapter qlogic0 = Adapter("qlogic QLE2562", "2000001B32000001", 0x015C1077, 5, 0);
  SimHbaAdapter qlogic1 = Adapter("qlogic QLE2562-1", "2000001B32000002", 0x015D1077, 5, 1);
  qlogic1.ports[0].failures = {"statistics"};
  SimHbaAdapter emulex = Adapter("Emulex LPe12002", "20000000C9000003", 0, 0, 0);
  SimHbaAdapter emulexDirect = Adapter("Emulex LPe12002", "20000000C9000003", 0xF10A10DF, 0x0a, 0);
  // The ids 0x00131657 split into low half 1657 and high half 0013, which give the key
  // "1657.0013".
  SimHbaAdapter brocade = Adapter("Brocade 1020", "2000000505000004", 0x00131657, 0, 0);
  // With no ports, its message shows N/A where a port WWN would be.
  brocade.ports.clear();
  server.PutFile(kSimHbaScenarioPath,
                 SimHbaScenarioText({{kQLogicLib, {}, {qlogic0, qlogic1}},
                                     {kGenericLib, {}, {emulex, brocade}},
                                     {kEmulexLib, {}, {emulexDirect}}}));
  // The comment line, the line without a path and libhbalinux, which has no hosts here, add no
  // adapters.
  server.PutFile("/etc/hba.conf",
                 std::string("# libraries\n") + "com.qlogic " + kQLogicLib + "\n" +
                     "broken-line-without-path\n" + "org.generic    " + kGenericLib + "\n" +
                     "org.libhbalinux /usr/lib/libhbalinux.so.2\n");
  PutSimSysfs({Device("0000:05:00.0", 0x1077, 0x2532, 0x1077, 0x015c),
               Device("0000:05:00.1", 0x1077, 0x2532, 0x1077, 0x015d),
               Device("0000:0a:00.0", 0x10df, 0xf100, 0x10df, 0xf10a)},
              [&](const std::string& p, const std::string& c) { server.PutFile(p, c); });
  SimRun run = RunReport(server);
  // The second QLogic adapter's statistics could not be read.
  EXPECT_EQ(run.out, kLoaded + "MRA get returned failed status!\n" + kReportDone);
  // The statistics failure is printed on the console, yet the status stays 3.
  EXPECT_EQ(run.status, 3);
  std::string report = server.ReadWorkFile("r.xml");
  // The Brocade adapter's location is not known: its key holds the
  // subsystem IDs from the standard attributes alone.
  EXPECT_EQ(Values(report, "device_id"),
            (std::vector<std::string>{"1077.2532.1077.015c", "1077.2532.1077.015d",
                                      "10df.f100.10df.f10a", "1657.0013"}));
  std::vector<std::string> messages = Values(report, "message");
  // Two messages per device, one per item, give eight for the four devices. The two adapters
  // sharing node WWN ...C9000003 appear once, as the third device.
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[6], "20:00:00:05:05:00:00:04 N/A");
  // Index 5 is the third device's boot item.
  EXPECT_EQ(Values(report, "active_version")[5], "boot-03");
  EXPECT_EQ(run.err, "");
}

}  // namespace
