// Flash runs of fcbootfw-brocade with the simulated bcu_bootupdate: exit
// codes, the logged command, silence and force, nothing to update, and a
// tool that is missing or dies with its shell.
#include <gtest/gtest.h>

#include "tests/e2e/brocade/brocade_e2e.h"

namespace {

using namespace brocade_e2e;

TEST(BrocadeFlash, ExitCodeZeroIsDoneAnythingElseFailed) {
  struct Row {
    std::string scenario;
    int code;
    int result;
  } rows[] = {
      {"exit 0\n", 0, 1},
      {"exit 1\n", 1, 7},
      {"exit 42\n", 42, 7},
  };
  for (const Row& row : rows) {
    SimServer server;
    PutPackage(server, row.scenario);
    PutWorld(server, {kUpgrade, kRewrite});
    SimRun run = server.Run(Exe());
    EXPECT_EQ(run.out, kLoaded + FlashLines(row.code, row.result)) << row.scenario;
    EXPECT_EQ(run.status, row.result) << row.scenario;
    // The redirection is not shown; the tool's output reaches the log only.
    EXPECT_EQ(run.log, kLoaded + FlashLog(row.code, row.result, kToolOutput)) << row.scenario;
    EXPECT_EQ(run.err, "") << row.scenario;
    EXPECT_EQ(CallsOf(server), kCall) << "run once for all adapters";
    EXPECT_EQ(FileMode(server.WorkDir() + "/bcu_bootupdate"), 0755u) << row.scenario;
    EXPECT_EQ(FileMode(server.WorkDir() + "/bfa_boot_fw"), 0644u) << row.scenario;
  }
}

TEST(BrocadeFlash, SilenceAndForceKeepTheCommand) {
  struct Case {
    const char* name;
    std::vector<Adapter> adapters;
    std::vector<std::string> args;
    std::string out;  // console after the loading lines
    int status;
    std::string calls;
  } cases[] = {
      {"silent", {kUpgrade}, {"/s"}, "", 1, kCall},
      {"forced upgrade", {kUpgrade}, {"/f"}, FlashLines(0, 1), 1, kCall},
      {"silent and forced", {kDowngrade}, {"/s", "/f"}, "", 1, kCall},
      {"only rewrite and downgrade", {kRewrite, kDowngrade}, {}, kNothingDone, 3, ""},
      {"rewrite and downgrade, forced", {kRewrite, kDowngrade}, {"/f"}, FlashLines(0, 1), 1,
       kCall},
      {"no listed adapter", {kUnlisted}, {}, kNothingDone, 3, ""},
      {"no listed adapter, forced", {kUnlisted}, {"/f"}, kNoHardware, 3, ""},
  };
  for (const Case& c : cases) {
    SimServer server;
    PutPackage(server, "exit 0\n");
    PutWorld(server, c.adapters);
    SimRun run = server.Run(Exe(), c.args);
    bool silent = !c.args.empty() && c.args[0] == "/s";
    EXPECT_EQ(run.out, silent ? "" : kLoaded + c.out) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(CallsOf(server), c.calls) << c.name;
    std::string log = c.calls.empty() ? kLoaded + c.out : kLoaded + FlashLog(0, 1, kToolOutput);
    EXPECT_EQ(run.log, log) << c.name;
  }
}

// The tool is gone, its image is gone, or it takes its shell down with
// it: each a failure, never a success.
TEST(BrocadeFlash, ToolThatCannotFinishFails) {
  struct Case {
    const char* name;
    const char* remove;  // a package file to take away
    std::string scenario;
    int code;
    std::string log_between;  // what reaches the log from the command
  } cases[] = {
      {"tool missing", "bcu_bootupdate", "exit 0\n", 127, "not found"},
      // The component leaves the image to the tool, which refuses.
      {"image missing", "bfa_boot_fw", "exit 0\n", 3,
       "bcu_bootupdate: no boot image bfa_boot_fw in "},
      // SIGKILL: 128 + 9.
      {"shell killed", nullptr, "kill-parent\nexit 0\n", 137, kToolOutput},
  };
  for (const Case& c : cases) {
    SimServer server;
    PutPackage(server, c.scenario);
    if (c.remove) std::remove((server.WorkDir() + "/" + c.remove).c_str());
    PutWorld(server, {kUpgrade});
    SimRun run = server.Run(Exe());
    EXPECT_EQ(run.out, kLoaded + FlashLines(c.code, 7)) << c.name;
    EXPECT_EQ(run.status, 7) << c.name;
    EXPECT_EQ(CallsOf(server), c.code == 137 ? kCall : "") << c.name;
    const std::string head = kLoaded + FlashLines(c.code, 7);
    const size_t at = head.find("Flash Engine exit code");
    ASSERT_EQ(run.log.substr(0, at), head.substr(0, at)) << c.name;
    ASSERT_GE(run.log.size(), head.size()) << c.name;
    EXPECT_EQ(run.log.substr(run.log.size() - (head.size() - at)), head.substr(at)) << c.name;
    EXPECT_NE(run.log.find(c.log_between, at), std::string::npos) << c.name << "\n" << run.log;
  }
}

}  // namespace
