// The command line of the shipped executable, run in the simulated server:
// help, rejected lines, option spellings and silence.
#include <gtest/gtest.h>

#include "tests/e2e/emulex_e2e.h"

namespace {

TEST(CommandLine, HelpPrintsUsageAndExitsThree) {
  for (const char* word : {"/h", "-h"}) {
    SimServer server;
    SimRun run = server.Run(BootFw(), {word});
    EXPECT_EQ(run.out, kUsage) << word;
    EXPECT_EQ(run.status, 3) << word;
    // The log file exists (the constructor creates it) but stays empty.
    EXPECT_TRUE(run.has_log);
    EXPECT_EQ(run.log, "");
  }
}

TEST(CommandLine, RejectedAndStoppedLines) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {{"/d"}, kUsage + "ERROR! : Failed to parse command line\n", 7},
      {{"-s", "-d"}, kUsage + "ERROR! : Failed to parse command line\n", 7},
      {{"/h", "/d"}, kUsage, 3},                    // nothing after help is examined
      {{"/d", "out.xml", "-h"}, kUsage, 3},         // help wins over an earlier /d
      {{"/s", "/h"}, kUsage, 3},                    // usage is never silenced
  };
  for (const Case& c : cases) {
    SimServer server;
    SimRun run = server.Run(BootFw(), c.args);
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.log, "") << "the parse writes nothing to the log";
  }
}

TEST(CommandLine, UnknownAndUpperCaseWordsAreIgnored) {
  SimServer server;  // no reference.xml: the run stops at the catalogue
  SimRun run = server.Run(BootFw(), {"/S", "/H", "--help", "x"});
  EXPECT_EQ(run.out, kSeparator + "Loading references...FAILED!\n");
  EXPECT_EQ(run.status, 7);
  EXPECT_EQ(run.log, run.out);
}

TEST(CommandLine, SilentRunPrintsNothingButLogsEverything) {
  for (const char* word : {"/s", "-s"}) {
    SimServer server;
    SimRun run = server.Run(BootFw(), {word});
    EXPECT_EQ(run.out, "") << word;
    EXPECT_EQ(run.log, kSeparator + "Loading references...FAILED!\n") << word;
    EXPECT_EQ(run.status, 7);
  }
}

TEST(CommandLine, MissingAndMalformedCatalogue) {
  SimServer missing;
  SimRun run = missing.Run(BootFw());
  EXPECT_EQ(run.out, kSeparator + "Loading references...FAILED!\n");
  EXPECT_EQ(run.status, 7);

  SimServer malformed;
  malformed.PutWorkFile("reference.xml", "<corvam_fchba_reference><devices>");
  run = malformed.Run(BootFw());
  EXPECT_EQ(run.out, kSeparator + "Loading references...FAILED!\n");
  EXPECT_EQ(run.status, 7);
  EXPECT_NE(run.err.find("reference.xml"), std::string::npos) << "parser's own report";
}

TEST(CommandLine, OptionWordsThroughTheDriver) {
  // Each force word makes a run flash although nothing asks for an upgrade.
  for (const char* word : {"/f", "-f", "/e", "-e", "/g", "-g"}) {
    SimServer server;
    SetUpPackage(server, kUpToDate);
    SimRun run = server.Run(BootFw(), {word});
    EXPECT_EQ(run.out, kLoaded + kPrepared + kFlashedOk) << word;
    EXPECT_EQ(run.status, 1) << word;
  }
  // "-d", path: discovery to that path. "/d", "-s": the path is the text
  // -s, which also makes the run silent.
  for (const char* word : {"/d", "-d"}) {
    SimServer server;
    SetUpPackage(server, kUpToDate);
    SimRun run = server.Run(BootFw(), {word, "report.xml"});
    EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...done.\n") << word;
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(server.WorkFileExists("report.xml"));
  }
  SimServer server;
  SetUpPackage(server, kUpToDate);
  SimRun run = server.Run(BootFw(), {"/d", "-s"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.log, kLoaded + kPrepared + "Generating self-discovery XML...done.\n");
  EXPECT_TRUE(server.WorkFileExists("-s"));
}

TEST(CommandLine, LaterDiscoveryPathWins) {
  SimServer server;
  SetUpPackage(server, kUpToDate);
  SimRun run = server.Run(BootFw(), {"/d", "first.xml", "-d", "second.xml"});
  EXPECT_EQ(run.status, 3);
  EXPECT_FALSE(server.WorkFileExists("first.xml"));
  EXPECT_TRUE(server.WorkFileExists("second.xml"));
}

}  // namespace
