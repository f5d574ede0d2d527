// The kernel release check: the 2.6.32 threshold, the written line and
// improper texts.
#include "components/brocade/kernel_release.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using BrocadeComp::CheckKernelVersion;

// Builds the expected message, with two spaces before "major" and before "minor" and a closing
// line feed.
std::string Line(const std::string& a, const std::string& b, const std::string& c) {
  return "Kernel : " + a + "  major : " + b + "  minor : " + c + "\n";
}

TEST(KernelRelease, ThresholdAndLine) {
  // UINT_MAX written in decimal, the value shown for any number too large for an unsigned int.
  const std::string max = std::to_string(UINT_MAX);
  struct Case {
    const char* release;
    int result;
    std::string line;
  } cases[] = {
      {"2.6.32-71.el6.x86_64", 1, Line("2", "6", "32")},
      {"3.0.13-0.27-default", 1, Line("3", "0", "13")},
      {"2.6.18-194.el5", 0, Line("2", "6", "18")},
      {"2.6.16.60-0.21-smp", 0, Line("2", "6", "16")},
      {"2.6.31", 0, Line("2", "6", "31")},
      {"2.6.32", 1, Line("2", "6", "32")},
      {"2.6.33", 1, Line("2", "6", "33")},
      {"2.5.99", 0, Line("2", "5", "99")},
      {"2.7.0", 1, Line("2", "7", "0")},
      {"1.99.99", 0, Line("1", "99", "99")},
      {"0.0.0", 0, Line("0", "0", "0")},
      {"6.1.0-13-amd64", 1, Line("6", "1", "0")},
      {"002.006.032", 1, Line("2", "6", "32")},
      // Numbers beyond an unsigned int read as its largest value.
      {"99999999999999999999.0.0", 1, Line(max, "0", "0")},
      {"2.6.99999999999999999999", 1, Line("2", "6", max)},
      {"2.99999999999999999999.0", 1, Line("2", max, "0")},
      {"4294967295.0.0", 1, Line(max, "0", "0")},
      {"4294967296.0.0", 1, Line(max, "0", "0")},
      {"1.4294967296.0", 0, Line("1", max, "0")},
  };
  for (const Case& c : cases) {
    BrocadeComp::KernelCheck check = CheckKernelVersion(c.release);
    EXPECT_EQ(check.result, c.result) << c.release;
    EXPECT_EQ(check.message, c.line) << c.release;
  }
}

TEST(KernelRelease, ImproperTextIsNamedInTheMessage) {
  // Each text either has fewer than three numbers or starts with, or contains, something other
  // than a digit where a number must be; the message quotes the release exactly as given, even
  // when it is empty.
  for (const char* release : {"linux-test", "", "2.6", "2.6.", "v2.6.32", " 2.6.32", "2.6.x32"}) {
    BrocadeComp::KernelCheck check = CheckKernelVersion(release);
    EXPECT_EQ(check.result, 0) << release;
    EXPECT_EQ(check.message, "uname -r: " + std::string(release) + " is not in a proper format.\n")
        << release;
  }
  // Pins the fixed message used when the running kernel's release cannot be read at all.
  EXPECT_STREQ(BrocadeComp::kKernelUnreadable, "Failed to read kernel version.\n");
}

}  // namespace
