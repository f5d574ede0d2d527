// Self-discovery with fcbootfw-brocade: adapters from the vendor library
// and a generic one over a simulated sysfs, the report element by element,
// cleaned boot code versions, exact catalogue lookup, and an empty
// inventory.
#include <gtest/gtest.h>

#include "tests/e2e/brocade/brocade_e2e.h"
#include "tests/e2e/report_lines.h"

namespace {

using namespace brocade_e2e;

// One device with its one boot code item.
std::vector<std::string> Device(const std::string& id, const std::string& product,
                                const std::string& active, const std::string& action,
                                const std::string& duration) {
  return {"    <device>",
          Value(3, "device_id", id),
          Value(3, "product_id", product),
          Value(3, "busnumber", ""),
          Value(3, "funcnumber", ""),
          "      <fw_item>",
          Value(4, "type", "Boot BIOS ROM"),
          Value(4, "firmware_id", ""),
          Value(4, "version", "3.2.3.0"),
          Value(4, "active_version", active),
          Value(4, "action", action),
          Value(4, "duration", duration),
          Value(4, "message", ""),
          Value(4, "shared", "no"),
          "      </fw_item>",
          "    </device>"};
}

// The header's type is the first catalogue device's.
std::vector<std::string> Report(const std::vector<std::vector<std::string>>& devices) {
  // Unlike the Emulex report, which passes an empty type, this report's header carries a type.
  return ReportLines("Fibre Channel HBA", devices);
}

TEST(BrocadeReport, ListedAdaptersInInventoryOrderWithCleanedVersions) {
  SimServer server;
  PutPackage(server, "exit 0\n");
  // The report lists kDowngrade before kRewrite, as the inventory does, so devices follow
  // inventory order and not their action.
  PutWorld(server, {kUpgrade, kUnlisted, kDowngrade, kRewrite}, {kLocationUnknown});
  SimRun run = server.Run(Exe(), {"/d", "report.xml"});
  // A completed report run ends with 3, the same status as a run with nothing to do.
  EXPECT_EQ(run.out, kLoaded + kReportDone);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.log, run.out) << "discovery writes no message of its own";
  EXPECT_EQ(run.err, "");
  // The unlisted adapter and the one keyed "1657.0016" (a prefix of a
  // catalogue key, not the key) have no device.
  EXPECT_EQ(Lines(server.ReadWorkFile("report.xml")),
            Report({Device("1657.0013.1657.0014", "1020 10Gb 2-port CNA", "3.0.0.1", "upgrade",
                           "240"),
                    Device("1657.0017.1657.001a", "825 8Gb 2-port HBA", "10.2.3.4", "downgrade",
                           "300"),
                    Device("1657.0013.1657.0014", "1020 10Gb 2-port CNA", "3.2.3.0", "rewrite",
                           "240")}));
  EXPECT_EQ(CallsOf(server), "") << "a report run flashes nothing";
}

// Each option ROM text maps to an active version and an action against the catalogue's 3.2.3.0.
TEST(BrocadeReport, BootCodeTextsAsTheLibraryReportsThem) {
  struct Case {
    const char* option_rom;
    const char* active;
    const char* action;
  } cases[] = {
      {"BIOS 3.2.3.0 (build 12)", "3.2.3.0", "rewrite"},
      {"13.2.3.0", "13.2.3.0", "downgrade"},
      {"fw 2.1.0.0 boot 3.2.3.1", "3.2.3.1", "downgrade"},
      {"none", "none", "downgrade"},
      {"", "", "upgrade"},
  };
  for (const Case& c : cases) {
    SimServer server;
    // The empty scenario is never run, because a /d run calls no tool.
    PutPackage(server, "");
    // Starting from a copy of kUpgrade keeps the device id and the 240 duration, so only the
    // option ROM text changes the result.
    Adapter adapter = kUpgrade;
    adapter.option_rom = c.option_rom;
    PutWorld(server, {adapter});
    SimRun run = server.Run(Exe(), {"/d", "r.xml"});
    EXPECT_EQ(run.status, 3) << c.option_rom;
    std::vector<std::string> report = Lines(server.ReadWorkFile("r.xml"));
    EXPECT_EQ(report, Report({Device("1657.0013.1657.0014", "1020 10Gb 2-port CNA", c.active,
                                     c.action, "240")}))
        << c.option_rom;
  }
}

TEST(BrocadeReport, NoAdapterInTheInventoryWarnsAndFails) {
  struct Case {
    const char* name;
    bool conf;  // /etc/hba.conf with the vendor library
  } cases[] = {{"no configuration file", false}, {"a library without adapters", true}};
  for (const Case& c : cases) {
    // Each inventory case is run both as a report and as a forced flash, and both stop at
    // discovery with the same warning.
    for (bool report : {true, false}) {
      SimServer server;
      PutPackage(server, "exit 0\n");
      // With conf set, PutWorld gets an empty adapter list; without it, /etc/hba.conf is removed.
      if (c.conf)
        PutWorld(server, {});
      else
        server.Remove("/etc/hba.conf");
      SimRun run = server.Run(Exe(), report ? std::vector<std::string>{"/d", "r.xml"}
                                            : std::vector<std::string>{"/f"});
      EXPECT_EQ(run.out, kLoaded + kNoAdapters) << c.name;
      // Unlike the Emulex runs, where an unlisted adapter ends with 3, an empty inventory ends
      // with 7.
      EXPECT_EQ(run.status, 7) << c.name;
      EXPECT_FALSE(server.WorkFileExists("r.xml")) << c.name;
      EXPECT_EQ(CallsOf(server), "") << c.name;
      // In the flash tests the tool ends up 0755, so an unchanged 0644 here shows its mode is set
      // only on the way to a flash.
      EXPECT_EQ(FileMode(server.WorkDir() + "/bcu_bootupdate"), 0644u) << "never touched";
    }
  }
}

}  // namespace
