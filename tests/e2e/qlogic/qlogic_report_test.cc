// Self-discovery runs of fcbootfw-qlogic: the inventory over two libraries
// and libhbalinux, installed versions from the tool's query matched by port
// WWN, the report element by element, and runs without the tool, with odd
// queries, or without adapters.
#include <gtest/gtest.h>

#include "tests/e2e/qlogic/qlogic_e2e.h"
#include "tests/e2e/report_lines.h"

namespace {

using namespace qle2e;

// The whole console of a successful report run: the loaded banner, then one line for the report
// itself, with nothing printed per adapter.
const std::string kReportRun = kLoaded + "Generating self-discovery XML...done.\n";

// Builds the sixteen lines one catalogued adapter takes in the report: bus, function and
// firmware_id are always empty, the one fw_item is a "Multiboot Image" that is never shared, and
// version is the catalogue's boot value (2.10 for A1).
std::vector<std::string> Device(const std::string& id, const std::string& product,
                                const std::string& version, const std::string& active,
                                const std::string& action, const std::string& duration) {
  return {"    <device>",
          Value(3, "device_id", id),
          Value(3, "product_id", product),
          Value(3, "busnumber", ""),
          Value(3, "funcnumber", ""),
          "      <fw_item>",
          Value(4, "type", "Multiboot Image"),
          Value(4, "firmware_id", ""),
          Value(4, "version", version),
          Value(4, "active_version", active),
          Value(4, "action", action),
          Value(4, "duration", duration),
          Value(4, "message", ""),
          Value(4, "shared", "no"),
          "      </fw_item>",
          "    </device>"};
}

// The installed image comes from the instance whose Port Name matches the adapter's port WWN.
// Instance 1 names A1 in upper case and gives it 2.00, even though instance 64 names A1 later with
// 9.90. A4 gets 1.50, not the 0.10 of the numberless instance "x". A2 gets 3.00 from the padded,
// CRLF-ended instance 0.
TEST(QLogicReport, EveryListedAdapterWithItsInstalledImage) {
  SimServer server;
  // Around the three instances the component reads: a banner, an image
  // line before the first instance, padded labels with text after the
  // number and CRLF ends, and instances out of range or without a number
  // naming A1 and A4 (whose lines must not be taken).
  SetUpPackage(server,
        "query qlafwupdate query\n"
        "query Flash Image: 9.99\n"
        "query HBA Instance      : 0 (QLE2562)\\r\n"
        "query Flash Image       : 3.00\\r\n"
        "query Port Name         : 21-00-00-1b-32-00-00-02\\r\n"
        "query Model             : QLE2562\\r\n"
        "query Status            : ready\\r\n" +
            Instance("1", "2.00", "21-00-00-1B-32-00-00-01") +
            Instance("64", "9.90", "21-00-00-1b-32-00-00-01") +
            Instance("2", "1.50", "21-00-00-1b-32-00-00-04") +
            Instance("x", "0.10", "21-00-00-1b-32-00-00-04"));
  // "/d report.xml" asks for self-discovery into report.xml in the working directory instead of an
  // update.
  SimRun run = server.Run(Exe(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kReportRun);
  // Every report run that finds adapters exits 3 in this file; only the run without adapters exits
  // 7.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.log, run.out) << "the query's output stays out of the log";
  EXPECT_EQ(run.err, "");
  // The query runs but leaves no calls file behind, so the file's absence shows that no update was
  // started.
  EXPECT_FALSE(server.WorkFileExists(kQLogicCalls)) << "no update in a report run";
  // The component made the tool executable before querying it; the run without adapters below
  // keeps 0644.
  EXPECT_EQ(FileMode(server.WorkDir() + "/" + kQLogicTool), 0755u);

  // The type is the first catalogue device's type, and the other three header values are always
  // empty.
  std::vector<std::string> expected = {"<?xml version=\"1.0\"?>",
                                       "<olvan_rom_discovery version=\"2.0.0.0\">",
                                       Value(1, "type", "Fibre Channel HBA"),
                                       Value(1, "alt_name", ""),
                                       Value(1, "version", ""),
                                       Value(1, "takes_effect", ""),
                                       "  <devices>"};
  // Inventory order; A3 is not in the catalogue.
  for (const auto& device :
       {Device("1077.2532.1077.015C", "QLE2562 &amp; 8Gb", "2.10", "2.00", "upgrade", "240"),
        Device("1077.2532.1077.015e 1077.2532.1077.015D", "QLE2562 dual", "3.00", "3.00",
               "rewrite", "300"),
        Device("1077.2422.1077.0133", "QLE2460", "1.29", "1.50", "downgrade", "180")})
    expected.insert(expected.end(), device.begin(), device.end());
  expected.insert(expected.end(), {"  </devices>", "</olvan_rom_discovery>"});
  // A2's device_id is the catalogue's whole two-id text, not just the id that matched.
  EXPECT_EQ(Lines(server.ReadWorkFile("report.xml")), expected);
}

// When no instance is taken for an adapter, its active_version is empty and its action reads
// "upgrade".
TEST(QLogicReport, InstalledVersionsFromMissingOrOddQueries) {
  struct Case {
    const char* name;
    // False means PutQLogicTool is never called, so the package holds no qlafwupdate.
    bool tool;
    std::string scenario;
    // Inventory order of the catalogued adapters; A3 has no device element, so there is no third
    // entry.
    std::vector<std::string> active;  // A1, A2, A4
    // Only a full five-line instance counts. In the last case the "none" line ends instance 1
    // before it gets a Flash Image, and the numberless instance after it names no port, so nothing
    // is taken.
    std::vector<std::string> actions;
  } cases[] = {
      {"no tool in the package", false, "", {"", "", ""}, {"upgrade", "upgrade", "upgrade"}},
      {"query fails without output", true, "query-exit 3\n", {"", "", ""},
       {"upgrade", "upgrade", "upgrade"}},
      {"four lines: no instance counted", true,
       "query HBA Instance: 0\nquery Flash Image: 2.10\n"
       "query Port Name: 21-00-00-1b-32-00-00-01\nquery Model: QLE2562\n",
       {"", "", ""}, {"upgrade", "upgrade", "upgrade"}},
      {"one port in two instances: the last wins", true,
       Instance("0", "2.20", "21-00-00-1b-32-00-00-01") +
           Instance("1", "2.10", "21-00-00-1b-32-00-00-01"),
       {"2.10", "", ""}, {"rewrite", "upgrade", "upgrade"}},
      {"an instance line without a number ends the instance before it", true,
       "query HBA Instance: 1\nquery Port Name: 21-00-00-1b-32-00-00-01\nquery\nquery\nquery\n"
       "query HBA Instance: none\nquery Flash Image: 2.10\nquery\nquery\nquery\n",
       {"", "", ""}, {"upgrade", "upgrade", "upgrade"}},
  };
  for (const Case& c : cases) {
    SimServer server;
    PutWorld(server);
    server.PutWorkFile("reference.xml", kCatalogue);
    if (c.tool) PutQLogicTool(server, c.scenario);
    SimRun run = server.Run(Exe(), {"/d", "report.xml"});
    EXPECT_EQ(run.out, kReportRun) << c.name;
    EXPECT_EQ(run.status, 3) << c.name;
    std::string report = server.ReadWorkFile("report.xml");
    // Values reads the elements back in document order, one entry per reported device.
    EXPECT_EQ(Values(report, "active_version"), c.active) << c.name;
    EXPECT_EQ(Values(report, "action"), c.actions) << c.name;
  }
}

// Both a report run and a forced flash stop at the empty inventory: a warning, exit 7, no report
// file, no update and no mode change on the tool.
TEST(QLogicReport, NoAdaptersWarnsFailsAndLeavesTheToolAlone) {
  for (bool report : {true, false}) {
    SimServer server;
    // Only libhbalinux is listed, and there is no vendor library, scenario or sysfs, so no adapter
    // is found.
    server.PutFile("/etc/hba.conf", std::string("org.libhbalinux ") + kHbaLinux + "\n");
    server.PutWorkFile("reference.xml", kCatalogue);
    // The query would call for an upgrade, so any update started here would show in the calls
    // file.
    PutQLogicTool(server, kQuery);
    SimRun run = server.Run(Exe(), report ? std::vector<std::string>{"/d", "report.xml"}
                                          : std::vector<std::string>{"/f"});
    EXPECT_EQ(run.out, kLoaded + "WARNING! : No supported adapters found.\n") << report;
    EXPECT_EQ(run.status, 7) << report;
    EXPECT_EQ(run.log, run.out) << report;
    EXPECT_FALSE(server.WorkFileExists("report.xml")) << report;
    EXPECT_FALSE(server.WorkFileExists(kQLogicCalls)) << report;
    EXPECT_EQ(FileMode(server.WorkDir() + "/" + kQLogicTool), 0644u) << "never made executable";
  }
}

}  // namespace
