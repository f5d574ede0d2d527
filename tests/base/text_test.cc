// Text conversions and splitting.
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"

namespace {

TEST(TextConversion, WideningNarrowingAndUpperCase) {
  EXPECT_EQ(WidenBytes("A\xE9"), (std::wstring{L'A', wchar_t(-23)}));
  EXPECT_EQ(NarrowText(std::wstring{L'a', wchar_t(0x1E9), wchar_t(-23)}), "a\xE9\xE9");
  EXPECT_EQ(ToWide("10DF.F100"), L"10DF.F100");
  EXPECT_EQ(ToWide(""), L"");
  EXPECT_EQ(ToUpper(L"lpe12002-x"), L"LPE12002-X");
}

TEST(FileExists, FollowsThePath) {
  EXPECT_TRUE(FileExists("/"));
  EXPECT_TRUE(FileExists("/proc/self/exe")) << "a link to an existing file";
  EXPECT_FALSE(FileExists("/proc/self/no-such-file"));
  EXPECT_FALSE(FileExists(""));
}

TEST(SplitLines, CutsAtLineFeedsOnly) {
  EXPECT_EQ(SplitLines("a\n\nb\r\nc"), (std::vector<std::string>{"a", "", "b\r", "c"}));
  EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitLines(""), (std::vector<std::string>{}));
}

}  // namespace
