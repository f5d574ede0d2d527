// Flash runs of fcbootfw-qlogic with the simulated qlafwupdate: a code
// from each row of the exit-code table, the logged command and the tool's
// output in the log only, silent and forced runs, nothing to update, no
// listed hardware, a missing tool and a tool whose shell is killed.
#include <gtest/gtest.h>

#include "tests/e2e/qlogic/qlogic_e2e.h"

namespace {

using namespace qle2e;

// What the tool's update writes (standard output, standard error,
// descriptor 3), all of it into the log.
const std::string kToolOutput =
    "qlafwupdate: updating the multiboot image of every HBA instance\n"
    "qlafwupdate: warning: simulated tool, no image written\n"
    "qlafwupdate: trace on descriptor 3\n";

// The console from "Performing flash" on.
std::string FlashLines(const std::string& command, int code, int result) {
  return kFlashing + "Executing flash engine: " + command + "\n" +
         "Flash Engine exit code: " + std::to_string(code) + "\n" + "Flash complete [" +
         std::to_string(result) + "]\n";
}

// The log: the console with what the tool wrote between its command and
// its exit code.
std::string LogOf(const std::string& console, const std::string& tool_output) {
  size_t at = console.find("Flash Engine exit code");
  return console.substr(0, at) + tool_output + console.substr(at);
}

TEST(QLogicFlash, ExitCodeTable) {
  struct Row {
    int code;
    int result;
  } rows[] = {{0, 1}, {201, 1}, {255, 1}, {1, 3}, {6, 7}, {16, 7}, {12, 12}, {254, 254}};
  for (const Row& row : rows) {
    SimServer server;
    SetUpPackage(server, kQuery + "exit " + std::to_string(row.code) + "\n");
    SimRun run = server.Run(Exe());
    std::string console = kLoaded + FlashLines("./qlafwupdate", row.code, row.result);
    EXPECT_EQ(run.out, console) << "code " << row.code;
    EXPECT_EQ(run.err, "") << "code " << row.code;
    EXPECT_EQ(run.status, row.result) << "code " << row.code;
    EXPECT_EQ(run.log, LogOf(console, kToolOutput)) << "code " << row.code;
    EXPECT_EQ(server.ReadWorkFile(kQLogicCalls), "qlafwupdate\n") << "run once";
    EXPECT_EQ(FileMode(server.WorkDir() + "/" + kQLogicTool), 0755u);
  }
}

TEST(QLogicFlash, SilentAndForced) {
  struct Case {
    std::vector<std::string> args;
    std::string query;
    std::string command;
    bool silent;
  } cases[] = {
      {{"/s"}, kQuery, "./qlafwupdate /s", true},
      {{"/f"}, kQueryNoUpgrade, "./qlafwupdate /f", false},
      {{"-e", "/s"}, kQueryNoUpgrade, "./qlafwupdate /s /f", true},
  };
  for (const Case& c : cases) {
    SimServer server;
    SetUpPackage(server, c.query);
    SimRun run = server.Run(Exe(), c.args);
    std::string console = kLoaded + FlashLines(c.command, 0, 1);
    EXPECT_EQ(run.out, c.silent ? "" : console) << c.command;
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_EQ(run.log, LogOf(console, kToolOutput)) << c.command;
    EXPECT_EQ(server.ReadWorkFile(kQLogicCalls), c.command.substr(2) + "\n");
  }
}

TEST(QLogicFlash, NothingToDo) {
  struct Case {
    const char* name;
    std::string catalogue;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"only rewrites and downgrades", kCatalogue, {}, "NOTICE : No operation was done.\n"},
      {"forced, no adapter listed",
       "<?xml version=\"1.0\"?>\n<corvam_fchba_reference><devices><device>"
       "<device_id value=\"1657.0013.1657.0014\"/><boot value=\"3.0\"/></device>"
       "</devices></corvam_fchba_reference>\n",
       {"/f"}, "ERROR! : No supported hardware was found.\n"},
  };
  for (const Case& c : cases) {
    SimServer server;
    SetUpPackage(server, kQueryNoUpgrade);
    server.PutWorkFile("reference.xml", c.catalogue);
    SimRun run = server.Run(Exe(), c.args);
    EXPECT_EQ(run.out, kLoaded + c.message) << c.name;
    EXPECT_EQ(run.status, 3) << c.name;
    EXPECT_FALSE(server.WorkFileExists(kQLogicCalls)) << c.name;
  }
}

TEST(QLogicFlash, MissingToolPassesTheShellsCodeThrough) {
  SimServer server;
  PutWorld(server);
  server.PutWorkFile("reference.xml", kCatalogue);
  SimRun run = server.Run(Exe());
  std::string console = kLoaded + FlashLines("./qlafwupdate", 127, 127);
  EXPECT_EQ(run.out, console) << "every adapter reads as needing an upgrade";
  EXPECT_EQ(run.status, 127);
  // The shell's complaint about the update goes to the log with the
  // tool's output.
  ASSERT_EQ(Lines(run.log).size(), Lines(console).size() + 1);
  EXPECT_NE(Lines(run.log)[Lines(console).size() - 2].find("qlafwupdate"), std::string::npos);
}

TEST(QLogicFlash, ToolWhoseShellIsKilledIsNotASuccess) {
  SimServer server;
  SetUpPackage(server, kQuery + "kill-parent\nexit 0\n");
  SimRun run = server.Run(Exe());
  std::string console = kLoaded + FlashLines("./qlafwupdate", 137, 137);
  EXPECT_EQ(run.out, console);
  EXPECT_EQ(run.status, 137);
  EXPECT_EQ(server.ReadWorkFile(kQLogicCalls), "qlafwupdate\n");
}

}  // namespace
