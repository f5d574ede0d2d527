// The run driver's branches that the shipped component cannot reach, through
// the test-only scenario component, and the log file's behaviour across runs
// and when it cannot be written.
#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

namespace {

SimRun RunScenario(SimServer& server, const std::string& scenario,
                   const std::vector<std::string>& args = {}) {
  server.PutWorkFile("reference.xml", kSmallCatalogue);
  server.PutWorkFile("scenario", scenario);
  return server.Run(ScenarioExe(), args);
}

// The report and flash branches run with the shipped executable in
// emulex_discovery_test.cc and emulex_flash_test.cc; the Emulex discovery
// never fails, so that branch is shown here.
TEST(Driver, FailedDiscoveryEndsWithSevenWithoutMessage) {
  SimServer server;
  SimRun run = RunScenario(server, "discover fail\n", {"/f"});
  EXPECT_EQ(run.out, kLoaded);
  EXPECT_EQ(run.status, 7);
  EXPECT_EQ(run.log, run.out);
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
                         "Performing flash -- DO NOT INTERRUPT!\n" + e +
                         "ERROR! : The flash was not started: the log file cannot be written.\n" +
                         e);
  EXPECT_EQ(run.status, 7) << "no flash without its record";

  // Silent: only the error lines reach the console.
  SimServer quiet;
  quiet.SetLogReadOnly(true);
  run = RunScenario(quiet, "", {"-s"});
  EXPECT_EQ(run.out, e + e + e + e + e);
  EXPECT_EQ(run.status, 3);
}

}  // namespace
