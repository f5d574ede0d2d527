// The update command for the run's options, and the exit-code table read
// from the wait status that `system` returns.
#include "components/qlogic/flash_outcome.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

using QLogicComp::ResultForExitCode;
using QLogicComp::ResultForWaitStatus;

// A normal exit puts the code in bits 8 to 15 of the wait status with a zero low byte. For
// example, Exited(1) is 256.
int Exited(int code) { return code << 8; }

TEST(QLogicFlashOutcome, Command) {
  // The first flag adds /s, the second adds /f, and with both set /s comes first.
  EXPECT_EQ(QLogicComp::UpdateCommand(false, false), "./qlafwupdate");
  EXPECT_EQ(QLogicComp::UpdateCommand(true, false), "./qlafwupdate /s");
  EXPECT_EQ(QLogicComp::UpdateCommand(false, true), "./qlafwupdate /f");
  EXPECT_EQ(QLogicComp::UpdateCommand(true, true), "./qlafwupdate /s /f");
}

TEST(QLogicFlashOutcome, EveryRowOfTheTable) {
  struct Row {
    std::vector<int> codes;
    int result;  // -1: the code itself
  } rows[] = {
      {{0, 201, 255}, 1},
      {{1}, 3},
      {{2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 16, 17}, 7},
      {{11, 12, 13, 15, 18, 127, 200, 202, 254}, -1},
  };
  for (const Row& row : rows) {
    for (int code : row.codes) {
      int expected = row.result < 0 ? code : row.result;
      EXPECT_EQ(ResultForExitCode(code), expected) << code;
      EXPECT_EQ(ResultForWaitStatus(Exited(code)), expected) << "status of " << code;
    }
  }
}

TEST(QLogicFlashOutcome, ToolNotStartedOrKilled) {
  // A status of -1 means no child ran, and it maps to 7. A signal gives 128 plus its number, and
  // the core-dump bit 0x80 is ignored.
  EXPECT_EQ(ResultForWaitStatus(-1), 7) << "no child: not the success code 255";
  EXPECT_EQ(ResultForWaitStatus(SIGKILL), 128 + SIGKILL);
  EXPECT_EQ(ResultForWaitStatus(SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(ResultForWaitStatus(SIGABRT | 0x80), 128 + SIGABRT) << "with a core dump";
}

}  // namespace
