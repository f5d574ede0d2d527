// Version comparison and action words over plain text (no component).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/version.h"

namespace {

TEST(SplitText, KeepsInnerEmptyPiecesDropsTrailingOne) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(SplitText(L"", L'.'), V{});
  EXPECT_EQ(SplitText(L"1.2", L'.'), (V{L"1", L"2"}));
  EXPECT_EQ(SplitText(L"1..2", L'.'), (V{L"1", L"", L"2"}));
  EXPECT_EQ(SplitText(L".1", L'.'), (V{L"", L"1"}));
  EXPECT_EQ(SplitText(L"1.2.", L'.'), (V{L"1", L"2"}));
  EXPECT_EQ(SplitText(L".", L'.'), (V{L""}));
}

TEST(CompareVersions, Table) {
  struct Case {
    const wchar_t* kit;
    const wchar_t* installed;
    int expected;
  } cases[] = {
      {L"2.10", L"2.9", 1},        // numeric pieces
      {L"2.10a", L"2.9a", -1},     // text pieces
      {L"9a", L"10a", 1},
      {L"4b", L"10", 1},           // one piece not numeric: both as text
      {L"010", L"10", 0},          // leading zeros do not count
      {L"1.0", L"1.0.0", -1},      // the longer is newer
      {L"1.0.0", L"1.0", 1},
      {L"2.01A12", L"2.01A12", 0},
      {L"", L"", 0},
      {L"", L"1", -1},
      {L"1", L"", 1},
      {L"1..2", L"1.0.2", -1},     // the empty piece sorts before 0
      {L"1.2.", L"1.2", 0},        // a trailing dot changes nothing
      {L"5.12a3", L"5.12a2", 1},
      {L"14.0.499.25", L"14.0.499.25", 0},
      {L"14.4.473.14", L"14.0.499.25", 1},
      // Pieces beyond an int: by digit count without leading zeros, then
      // digit by digit.
      {L"1.99999999999999999999", L"1.100000000000000000000", -1},
      {L"1.00000000000000000000000000007", L"1.7", 0},
      {L"30000000000", L"29999999999", 1},
      {L"2147483648", L"2147483647", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersionTexts(c.kit, c.installed), c.expected)
        << "kit " << c.kit << " installed " << c.installed;
    EXPECT_EQ(CompareVersionTexts(c.installed, c.kit), -c.expected) << "antisymmetric";
  }
}

TEST(CompareVersions, ActionWords) {
  EXPECT_EQ(ActionWord(1), L"upgrade");
  EXPECT_EQ(ActionWord(-1), L"downgrade");
  EXPECT_EQ(ActionWord(0), L"rewrite");
  EXPECT_EQ(ActionWord(2), L"unknown");
}

}  // namespace
