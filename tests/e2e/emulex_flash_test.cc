// Flash runs of the shipped executable with the simulated kit: every row of
// the exit-code table, force, silence, nothing to update, an unwritable log,
// and a tool that dies with its shell.
#include <gtest/gtest.h>

#include "tests/e2e/emulex_e2e.h"

namespace {

// What the kit's update writes into the log (standard output, standard
// error, descriptor 3) for a server with this many adapter lines.
std::string KitOutput(int adapters, const char* option) {
  return "elxflash: " + std::to_string(adapters) + " adapter(s), mode " + option +
         "\nelxflash: warning: simulated kit, no firmware written\n"
         "elxflash: trace on descriptor 3\n";
}

const std::string kNotice =
    "For KT770SFP or ZR2200M CNAs, please use the \"Firmware image for offline update\" "
    "(OneConnect ISO) tool available on support.example.com\n";
const std::string kSkipped = "  Skipped any KT770SFP or ZR2200M CNAs.\n";

TEST(EmulexFlash, ExitCodeTable) {
  struct Row {
    int code;
    std::string messages;
    int result;
  } rows[] = {
      {0, "All updates were successful.  Reboot needed.\n", 1},
      {1, "No operation performed.  No updates needed or discovery command executed.\n", 3},
      {2, "All updates failed.\n", 7},
      {3, "All updates failed.\n", 7},
      {4, "All updates failed.\n", 7},
      {5, "All updates failed.\n", 7},
      {6, "All updates failed.\n", 7},
      {7, "", 7},
      {8, "", 8},
      {9, "", 9},
      {10, "", 10},
      {11, "All updates were successful." + kSkipped + kNotice, 7},
      {12, "No updates needed." + kSkipped + kNotice, 7},
      {13, "All updates failed." + kSkipped + kNotice, 7},
      {14, "Some updates failed." + kSkipped + kNotice, 7},
      {15, "No supported hardware found." + kSkipped + kNotice, 7},
      {16, "No updates available." + kSkipped + kNotice, 7},
      {17, "", 17},
      {255, "", 255},
  };
  for (const Row& row : rows) {
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade + kUpToDate, row.code);
    SimRun run = server.Run(BootFw());
    std::string tail = FlashLines("/update", row.code, row.messages, row.result);
    EXPECT_EQ(run.out, kLoaded + kPrepared + tail) << "code " << row.code;
    EXPECT_EQ(run.status, row.result) << "code " << row.code;
    // The tool's output lands in the log between the command and its code.
    size_t code_line = tail.find("Flash Engine exit code");
    EXPECT_EQ(run.log, kLoaded + kPrepared + tail.substr(0, code_line) +
                           KitOutput(2, "/update") + tail.substr(code_line))
        << "code " << row.code;
    EXPECT_EQ(server.ReadWorkFile(kKitCalls), "elxflash.sh /update\n") << "run once";
  }
}

TEST(EmulexFlash, ForceWithAndWithoutUpgrades) {
  struct Case {
    const char* name;
    std::string adapters;
    std::vector<std::string> args;
    std::string tail;
    int status;
    std::string calls;
  } cases[] = {
      {"upgrade, not forced", kBootUpgrade + kUpToDate, {},
       FlashLines("/update", 0, "All updates were successful.  Reboot needed.\n", 1), 1,
       "elxflash.sh /update\n"},
      {"upgrade, forced", kBootUpgrade, {"/f"},
       FlashLines("/f", 0, "All updates were successful.  Reboot needed.\n", 1), 1,
       "elxflash.sh /f\n"},
      {"only rewrites, not forced", kUpToDate, {}, "NOTICE : No operation was done.\n", 3, ""},
      {"only rewrites, forced", kUpToDate, {"-g"},
       FlashLines("/f", 0, "All updates were successful.  Reboot needed.\n", 1), 1,
       "elxflash.sh /f\n"},
      {"downgrade, forced", "adapter HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, "
                            "SVID=10DF, Firmware=XY2.03A12, Boot Code=XY5.12a2\n",
       {"-e"}, FlashLines("/f", 0, "All updates were successful.  Reboot needed.\n", 1), 1,
       "elxflash.sh /f\n"},
  };
  for (const Case& c : cases) {
    SimServer server;
    SetUpPackage(server, c.adapters);
    SimRun run = server.Run(BootFw(), c.args);
    EXPECT_EQ(run.out, kLoaded + kPrepared + c.tail) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(server.WorkFileExists(kKitCalls) ? server.ReadWorkFile(kKitCalls) : "", c.calls)
        << c.name;
  }
}

TEST(EmulexFlash, SilentRunLogsEverything) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade, 14);
  SimRun run = server.Run(BootFw(), {"/s"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 7);
  std::string tail = FlashLines("/update", 14, "Some updates failed." + kSkipped + kNotice, 7);
  size_t code_line = tail.find("Flash Engine exit code");
  EXPECT_EQ(run.log, kLoaded + kPrepared + tail.substr(0, code_line) + KitOutput(1, "/update") +
                         tail.substr(code_line));
}

TEST(EmulexFlash, NoAdapterRecognised) {
  for (bool forced : {false, true}) {
    SimServer server;
    SetUpPackage(server, kUnlisted);
    SimRun run = server.Run(BootFw(), forced ? std::vector<std::string>{"/f"}
                                             : std::vector<std::string>{});
    EXPECT_EQ(run.out, kLoaded + kPrepared +
                           (forced ? "ERROR! : No supported hardware was found.\n"
                                   : "NOTICE : No operation was done.\n"));
    EXPECT_EQ(run.status, 3);
    EXPECT_FALSE(server.WorkFileExists(kKitCalls));
  }
}

// Each piece of a message is one write, and every write that cannot reach
// the log is followed by the error line. The script never runs: its shell
// cannot open the log for the redirection (dash then ends with 2, bash with
// 1).
TEST(EmulexFlash, UnwritableLogShowsErrorAfterEveryPiece) {
  const std::string e = "ERROR : Unable to write to log file\n";
  SimServer server;
  server.SetLogReadOnly(true);
  SetUpPackage(server, kNeedsUpgrade);
  SimRun run = server.Run(BootFw());
  // The kit's output would be lost with the log: the flash is not started.
  EXPECT_EQ(run.out,
            kSeparator + e + "Loading references..." + e + "done.\n" + e +
                "Performing discovery...\n" + e + "Preparing the Emulex Kit..." + e + "done\n" +
                e + kFlashing + e +
                "ERROR! : The flash was not started: the log file cannot be written.\n" + e);
  EXPECT_EQ(run.status, 7);
  EXPECT_FALSE(server.WorkFileExists(kKitCalls));
}

TEST(EmulexFlash, ToolWhoseShellIsKilledIsNotASuccess) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade + "kill-parent\n", 0);
  SimRun run = server.Run(BootFw());
  EXPECT_EQ(run.out, kLoaded + kPrepared + FlashLines("/update", 137, "", 137));
  EXPECT_EQ(run.status, 137);
}

}  // namespace
