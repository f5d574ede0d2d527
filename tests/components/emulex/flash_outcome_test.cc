// The kit's exit-code table: messages and results.
#include "components/emulex/flash_outcome.h"

#include <gtest/gtest.h>

namespace {

using EmulexComp::InterpretExitCode;
using Messages = std::vector<std::string>;

// The offline notice is always the second message of code 15; it ends with the support host
// constant and a newline, and the host text is checked so that an empty or changed constant fails
// here.
TEST(FlashOutcome, OfflineNoticeNamesTheSupportHost) {
  Messages m = InterpretExitCode(15).messages;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1], std::string("For KT770SFP or ZR2200M CNAs, please use the \"Firmware image for "
                              "offline update\" (OneConnect ISO) tool available on ") +
                      EmulexComp::kSupportHost + "\n");
  EXPECT_NE(std::string(EmulexComp::kSupportHost).find("example.com"), std::string::npos);
}

// Codes outside the message table give no messages and pass through unchanged as the result. This
// holds both for gaps such as 7 to 10 and for codes above 16.
TEST(FlashOutcome, CodesWithoutMessagePassThrough) {
  for (int code : {7, 8, 9, 10, 17, 42, 126, 127, 255}) {
    EXPECT_EQ(InterpretExitCode(code).messages, Messages{}) << code;
    EXPECT_EQ(InterpretExitCode(code).result, code);
  }
}

TEST(FlashOutcome, MessageTable) {
  const std::string skipped = "  Skipped any KT770SFP or ZR2200M CNAs.\n";
  struct Case {
    int code;
    // Codes 0 to 6 give a message that carries its own newline. Codes 11 to 16 give a message that
    // the skipped sentence completes.
    const char* first;  // the first message; codes 11 to 16 add the offline notice
    int result;
  } cases[] = {
      {0, "All updates were successful.  Reboot needed.\n", 1},
      {1, "No operation performed.  No updates needed or discovery command executed.\n", 3},
      {2, "All updates failed.\n", 7},
      {4, "All updates failed.\n", 7},
      {6, "All updates failed.\n", 7},
      {11, "All updates were successful.", 7},
      {12, "No updates needed.", 7},
      {13, "All updates failed.", 7},
      {14, "Some updates failed.", 7},
      {15, "No supported hardware found.", 7},
      {16, "No updates available.", 7},
  };
  for (const Case& c : cases) {
    Messages m = InterpretExitCode(c.code).messages;
    // For codes 11 and up, the skipped-adapters sentence is appended to the first message and the
    // offline notice follows as a second. Code 11 therefore reads "All updates were successful.
    // Skipped any ...", and its result is 7, not 1.
    bool skips = c.code >= 11;
    ASSERT_EQ(m.size(), skips ? 2u : 1u) << c.code;
    EXPECT_EQ(m[0], skips ? c.first + skipped : std::string(c.first)) << c.code;
    EXPECT_EQ(InterpretExitCode(c.code).result, c.result) << c.code;
  }
}

}  // namespace
