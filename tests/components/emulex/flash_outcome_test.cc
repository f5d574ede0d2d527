// The kit's exit-code table and the reading of wait statuses.
#include "components/emulex/flash_outcome.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

using EmulexComp::ExitCodeOf;
using EmulexComp::InterpretExitCode;
using Messages = std::vector<std::string>;

TEST(FlashOutcome, OfflineNoticeNamesTheSupportHost) {
  Messages m = InterpretExitCode(15).messages;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1], std::string("For KT770SFP or ZR2200M CNAs, please use the \"Firmware image for "
                              "offline update\" (OneConnect ISO) tool available on ") +
                      EmulexComp::kSupportHost + "\n");
  EXPECT_NE(std::string(EmulexComp::kSupportHost).find("example.com"), std::string::npos);
}

TEST(FlashOutcome, CodesWithoutMessagePassThrough) {
  for (int code : {7, 8, 9, 10, 17, 42, 126, 127, 255}) {
    EXPECT_EQ(InterpretExitCode(code).messages, Messages{}) << code;
    EXPECT_EQ(InterpretExitCode(code).result, code);
  }
}

TEST(FlashOutcome, WaitStatusReading) {
  EXPECT_EQ(ExitCodeOf(0), 0);
  EXPECT_EQ(ExitCodeOf(3 << 8), 3);
  EXPECT_EQ(ExitCodeOf(127 << 8), 127);
  EXPECT_EQ(ExitCodeOf(-1), 255) << "the child could not be created";
  EXPECT_EQ(ExitCodeOf(SIGKILL), 128 + SIGKILL) << "killed: never read as success";
  EXPECT_EQ(ExitCodeOf(SIGTERM | 0x80), 128 + SIGTERM) << "with a core dump";
}

}  // namespace
