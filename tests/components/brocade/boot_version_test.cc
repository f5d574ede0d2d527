// The boot version cleaner over the texts adapters report.
#include "components/brocade/boot_version.h"

#include <gtest/gtest.h>

namespace {

using BrocadeComp::CleanBootVersion;

TEST(BootVersion, PicksTheLastFourNumberGroupWithItsFirstNumberWhole) {
  struct Case {
    const wchar_t* text;
    const wchar_t* version;
  } cases[] = {
      {L"3.2.3.0", L"3.2.3.0"},
      {L"BIOS 3.2.3.0 (build 12)", L"3.2.3.0"},
      // Every digit of the first number counts: 10 is not 0.
      {L"10.2.3.4", L"10.2.3.4"},
      {L"v123.45.6.789", L"123.45.6.789"},
      {L"boot 2014.1.0.7 rc", L"2014.1.0.7"},
      // Two versions: the later one.
      {L"3.0.0.1 / 3.2.3.0", L"3.2.3.0"},
      {L"old 12.0.0.1 new 13.1.0.2-beta", L"13.1.0.2"},
      // Five numbers: the last four, as a group of four can start no later.
      {L"1.2.3.4.5", L"2.3.4.5"},
      {L"11.22.33.44.55", L"22.33.44.55"},
      // Trailing text of any kind, line ends included.
      {L"3.2.3.0\r\n", L"3.2.3.0"},
      {L"3.2.3.0   ", L"3.2.3.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanBootVersion(c.text), c.version) << c.text;
}

TEST(BootVersion, TextWithoutAFourNumberVersionStaysAsItIs) {
  for (const wchar_t* text : {L"none", L"", L"Undefined", L"3.2.3", L"3.2.3.", L"3..2.3.0",
                              L"3.2.3.x", L"boot-01   ", L".1.2.3"}) {
    EXPECT_EQ(CleanBootVersion(text), text) << text;
  }
}

}  // namespace
