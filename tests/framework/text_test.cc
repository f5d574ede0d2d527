// Shell capture and text conversions.
#include <gtest/gtest.h>

#include "framework/text.h"

namespace {

// The whole standard output is returned, while stderr is left out. A 300-byte line and 100000
// bytes arrive intact, and a silent command gives empty text.
TEST(RunCommand, CapturesStandardOutputWhole) {
  EXPECT_EQ(RunCommand("true"), "") << "no output is empty text, not ERROR";
  EXPECT_EQ(RunCommand("printf 'a\\nb'; echo err >&2"), "a\nb");
  std::string long_line(300, 'x');
  EXPECT_EQ(RunCommand("printf '%0300d\\n' 0 | tr 0 x"), long_line + "\n");
  EXPECT_EQ(RunCommand("head -c 100000 /dev/zero | tr '\\0' y").size(), 100000u);
}

TEST(TextConversion, WideningNarrowingAndUpperCase) {
  // Widening turns byte 0xE9 into wchar_t(-23). Narrowing keeps the low byte, so 0x1E9 and -23
  // both give 0xE9.
  EXPECT_EQ(WidenBytes("A\xE9"), (std::wstring{L'A', wchar_t(-23)}));
  EXPECT_EQ(NarrowText(std::wstring{L'a', wchar_t(0x1E9), wchar_t(-23)}), "a\xE9\xE9");
  EXPECT_EQ(ToWide("10DF.F100"), L"10DF.F100");
  EXPECT_EQ(ToWide(""), L"");
  EXPECT_EQ(ToUpper(L"lpe12002-x"), L"LPE12002-X");
}

}  // namespace
