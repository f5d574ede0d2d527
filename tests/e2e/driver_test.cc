// The run driver's branches through the test-only scenario component, and
// the log file's behaviour across runs and when it cannot be written.
#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

namespace {

SimRun RunScenario(SimServer& server, const std::string& scenario,
                   const std::vector<std::string>& args = {}) {
  server.PutWorkFile("reference.xml", kSmallCatalogue);
  server.PutWorkFile("scenario", scenario);
  return server.Run(ScenarioExe(), args);
}

TEST(Driver, ReportRun) {
  SimServer server;
  SimRun run = RunScenario(server, "device 10df.f100.10df.f100 upgrade\n", {"/d", "r.xml"});
  EXPECT_EQ(run.out, kLoaded + "Generating self-discovery XML...done.\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.log, run.out);
  EXPECT_NE(server.ReadWorkFile("r.xml").find("<olvan_rom_discovery version=\"2.0.0.0\">"),
            std::string::npos);
}

TEST(Driver, ReportThatCannotBeSavedSaysFailedButStillEndsWithThree) {
  SimServer server;
  SimRun run = RunScenario(server, "device a upgrade\n", {"/d", "/nonexistent/dir/r.xml"});
  EXPECT_EQ(run.out, kLoaded + "Generating self-discovery XML...FAILED!\ndone.\n");
  EXPECT_EQ(run.status, 3);
}

TEST(Driver, FlashDecision) {
  struct Case {
    const char* name;
    std::string scenario;
    std::vector<std::string> args;
    std::string tail;  // output after the discovery lines
    int status;
  } cases[] = {
      {"discovery fails", "discover fail\n", {}, "", 7},
      {"only rewrite and downgrade", "device a rewrite downgrade\ndevice b rewrite\n", {},
       "NOTICE : No operation was done.\n", 3},
      {"no devices", "", {}, "NOTICE : No operation was done.\n", 3},
      {"forced without devices", "", {"/f"}, "ERROR! : No supported hardware was found.\n", 3},
      {"forced rewrite", "device a rewrite\nflash 3\n", {"/f"},
       "Performing flash -- DO NOT INTERRUPT!\nscenario flash\nFlash complete [3]\n", 3},
      {"one upgrade among others", "device a downgrade\ndevice b rewrite upgrade\nflash 1\n", {},
       "Performing flash -- DO NOT INTERRUPT!\nscenario flash\nFlash complete [1]\n", 1},
      {"failed flash", "device a upgrade\nflash 7\n", {},
       "Performing flash -- DO NOT INTERRUPT!\nscenario flash\nFlash complete [7]\n", 7},
      {"tool's own code", "device a upgrade\nflash 42\n", {},
       "Performing flash -- DO NOT INTERRUPT!\nscenario flash\nFlash complete [42]\n", 42},
  };
  for (const Case& c : cases) {
    SimServer server;
    SimRun run = RunScenario(server, c.scenario, c.args);
    EXPECT_EQ(run.out, kLoaded + c.tail) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.log, run.out) << c.name;
  }
}

TEST(Driver, EscapingExceptionBecomesErrorLineAndSeven) {
  SimServer server;
  SimRun run = RunScenario(server, "throw adapter walk broke\n");
  EXPECT_EQ(run.out, kLoaded + "ERROR! : adapter walk broke\n");
  EXPECT_EQ(run.status, 7);
}

TEST(Log, TwoRunsAppendToOneLog) {
  SimServer server;
  server.PutFile("/var/mox/Component.log", "earlier tool output\n");
  SimRun run = RunScenario(server, "device a upgrade\nflash 1\n");
  EXPECT_EQ(run.log, "earlier tool output\n" + run.out);
}

TEST(Log, UnwritableLogShowsErrorAfterEveryMessage) {
  const std::string e = "ERROR : Unable to write to log file\n";
  SimServer server;
  server.SetLogReadOnly(true);
  SimRun run = RunScenario(server, "device a upgrade\nflash 1\n");
  EXPECT_EQ(run.out, kSeparator + e + "Loading references..." + e + "done.\n" + e +
                         "Performing discovery...\n" + e +
                         "Performing flash -- DO NOT INTERRUPT!\n" + e + "scenario flash\n" + e +
                         "Flash complete [" + e + "1" + e + "]\n" + e);
  EXPECT_EQ(run.status, 1) << "the run still completes";

  // Silent: only the error lines reach the console.
  SimServer quiet;
  quiet.SetLogReadOnly(true);
  run = RunScenario(quiet, "", {"-s"});
  EXPECT_EQ(run.out, e + e + e + e + e);
  EXPECT_EQ(run.status, 3);
}

}  // namespace
