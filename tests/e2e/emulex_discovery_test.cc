// Self-discovery with the shipped executable and the simulated kit: the
// report element by element, the kit's preparation, and runs in which the
// kit is missing or the report cannot be saved.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/emulex_e2e.h"
#include "tests/e2e/report_lines.h"

namespace {

// One value element of the report at an indentation depth.
std::vector<std::string> Item(const std::string& type, const std::string& version,
                              const std::string& active, const std::string& action,
                              const std::string& duration, const std::string& shared) {
  // firmware_id and message are always empty. Callers pass "no" for shared on firmware items and
  // "" on boot BIOS items.
  return {"      <fw_item>",
          Value(4, "type", type),
          Value(4, "firmware_id", ""),
          Value(4, "version", version),
          Value(4, "active_version", active),
          Value(4, "action", action),
          Value(4, "duration", duration),
          Value(4, "message", ""),
          Value(4, "shared", shared),
          "      </fw_item>"};
}

// The device's four header values come first, then each item's lines in the given order; an empty
// items list gives a device with no fw_item.
std::vector<std::string> Device(const std::string& id, const std::string& product,
                                const std::vector<std::vector<std::string>>& items) {
  std::vector<std::string> lines = {"    <device>", Value(3, "device_id", id),
                                    Value(3, "product_id", product), Value(3, "busnumber", ""),
                                    Value(3, "funcnumber", "")};
  for (const auto& item : items) lines.insert(lines.end(), item.begin(), item.end());
  lines.push_back("    </device>");
  return lines;
}

// The whole report: declaration, root, the four empty header values (the
// Emulex discovery fills none), then the devices.
std::vector<std::string> Report(const std::vector<std::vector<std::string>>& devices) {
  return ReportLines("", devices);
}

// The console of a successful report run: loading, discovery, kit preparation, then the report
// line.
const std::string kReportRun = kLoaded + kPrepared + "Generating self-discovery XML...done.\n";

TEST(EmulexDiscovery, ReportHoldsEveryListedAdapterInQueryOrder) {
  SimServer server;
  // Four query lines give three devices, because kUnlisted has none. "XY2.01A12" becomes active
  // version 2.01A12, below the catalogue's 2.02A12, so the action is upgrade. PCI ID=720 appears
  // as 0720 in the device id. The model's entities are escaped again in product_id. OCe14102 has
  // an empty catalogue bios, so it gets only a firmware item.
  SetUpPackage(server, kNeedsUpgrade + kUnlisted + kBootUpgrade + kUpToDate);
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kReportRun);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.log, run.out) << "the query's output stays out of the log";
  EXPECT_EQ(Lines(server.ReadWorkFile("report.xml")),
            Report({Device("10DF.F100.10DF.F100", "LPe12002 &quot;8Gb&quot; &amp; 2-port",
                           {Item("Firmware", "2.02A12", "2.01A12", "upgrade", "120", "no"),
                            Item("Boot BIOS ROM", "5.12a2", "5.12a2", "rewrite", "120", "")}),
                    Device("10DF.E200.10DF.E20C", "LPe16002B",
                           {Item("Firmware", "14.0.499.25", "14.0.499.25", "rewrite", "180", "no"),
                            Item("Boot BIOS ROM", "11.2a4", "11.2a3", "upgrade", "180", "")}),
                    Device("10DF.0720.10DF.E2A1", "OCe14102",
                           {Item("Firmware", "10.7.110.34", "10.7.110.34", "rewrite", "300",
                                 "no")})}));
  EXPECT_FALSE(server.WorkFileExists(kKitCalls)) << "a report run flashes nothing";
}

TEST(EmulexDiscovery, VersionTextsTooShortForTheirPrefixAreEmpty) {
  SimServer server;
  // The one-character texts "7" and "8" give empty active versions, and each empty version is
  // reported as an upgrade.
  SetUpPackage(server,
               "adapter HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=7, "
               "Boot Code=8\n");
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kReportRun);
  EXPECT_EQ(Lines(server.ReadWorkFile("report.xml")),
            Report({Device("10DF.F100.10DF.F100", "LPe12002 &quot;8Gb&quot; &amp; 2-port",
                           {Item("Firmware", "2.02A12", "", "upgrade", "120", "no"),
                            Item("Boot BIOS ROM", "5.12a2", "", "upgrade", "120", "")})}));
}

TEST(EmulexDiscovery, NoAdapterRecognisedGivesAnEmptyDeviceList) {
  SimServer server;
  SetUpPackage(server, kUnlisted);
  // Runs with the -d spelling. The report is still written, holding the header and no device.
  SimRun run = server.Run(BootFw(), {"-d", "report.xml"});
  EXPECT_EQ(run.out, kReportRun);
  EXPECT_EQ(Lines(server.ReadWorkFile("report.xml")), Report({}));
}

TEST(EmulexDiscovery, KitScriptIsMadeExecutableNotWorldWritable) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade);
  // The archive stores the script without any execute bit, so the query
  // runs only because the component grants it.
  std::string listing = "unzip -Z '" + server.WorkDir() + "/" + kKitZip +
                        "' | grep -q '^-rw-r--r-- .*/lx/elxflash.sh$'";
  // The listing must match first; if the archive already stored an execute bit, the 0755 check
  // below would prove nothing.
  ASSERT_EQ(std::system(listing.c_str()), 0);

  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  // 0755 allows anyone to run the script, but only its owner to write it.
  EXPECT_EQ(FileMode(server.WorkDir() + "/" + kKitDir + "/lx/elxflash.sh"), 0755u);
  EXPECT_NE(server.ReadWorkFile("report.xml").find("10DF.F100.10DF.F100"), std::string::npos);
}

TEST(EmulexDiscovery, MissingKitFailsTheRunWithoutAReport) {
  SimServer server;
  // Only the catalogue is put and no kit, so kit preparation finds no archive matching the pattern
  // and stops the run before any report.
  server.PutWorkFile("reference.xml", kCatalogue);
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kLoaded + "Preparing the Emulex Kit...FAILED!\n"
                     "ERROR! : Expected one kit archive elxflashStandalone*.zip, found 0.\n");
  EXPECT_EQ(run.status, 7);
  EXPECT_FALSE(server.WorkFileExists("report.xml"));
}

TEST(EmulexDiscovery, ReportThatCannotBeSavedFailsTheRun) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade);
  // The directory does not exist, so the kit is prepared and discovery finishes before saving
  // fails.
  SimRun run = server.Run(BootFw(), {"/d", "/nonexistent/dir/report.xml"});
  EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...FAILED!\n");
  EXPECT_EQ(run.status, 7);
  // The failed save adds nothing to the log beyond its FAILED! line.
  EXPECT_EQ(run.log, run.out);
}

}  // namespace
