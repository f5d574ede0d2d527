// Version text cleaning.
#include "components/qlogic/image_version.h"

#include <gtest/gtest.h>

namespace {

// The text is cut at its first blank, then only the first lowercase "v." is removed wherever it
// stands, so a leading blank leaves nothing.
TEST(ImageVersion, CutAtBlankThenFirstVDotRemoved) {
  struct Case {
    const wchar_t* text;
    const wchar_t* version;
  } cases[] = {
      {L"v.2.10 (beta)", L"2.10"}, {L"2.10", L"2.10"},     {L"v.2.10 v.3", L"2.10"},
      {L"1.v.2", L"1.2"},          {L"V.2.10", L"V.2.10"}, {L"v.v.2", L"v.2"},
      {L" v.2.10", L""},           {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(QLogicComp::CleanImageVersion(c.text), c.version) << c.text;
}

}  // namespace
