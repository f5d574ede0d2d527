// The update tool's wait status as exit code and result.
#include "components/brocade/flash_result.h"

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

using BrocadeComp::FlashResultOf;

int Exited(int code) { return code << 8; }

TEST(FlashResult, OnlyACleanExitIsDone) {
  struct Case {
    const char* name;
    int wait_status;
    int exit_code;
    int result;
  } cases[] = {
      {"exit 0", Exited(0), 0, 1},
      {"exit 1", Exited(1), 1, 7},
      {"exit 2", Exited(2), 2, 7},
      {"exit 255", Exited(255), 255, 7},
      {"no child process", -1, 255, 7},
      // A signal leaves bits 8 to 15 at 0; it must not read as success.
      {"SIGKILL", SIGKILL, 128 + SIGKILL, 7},
      {"SIGTERM", SIGTERM, 128 + SIGTERM, 7},
      {"SIGSEGV with core", SIGSEGV | 0x80, 128 + SIGSEGV, 7},
  };
  for (const Case& c : cases) {
    BrocadeComp::FlashResult r = FlashResultOf(c.wait_status);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(r.result, c.result) << c.name;
  }
}

}  // namespace
