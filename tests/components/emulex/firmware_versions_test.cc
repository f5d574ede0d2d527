// Installed and kit versions by model, and the split comparison.
#include "components/emulex/firmware_versions.h"

#include <gtest/gtest.h>

namespace {

using EmulexComp::AdapterLine;
using EmulexComp::CompareSplitVersion;
using EmulexComp::DeriveVersions;

AdapterLine Line(const char* model, const char* firmware, const char* boot) {
  AdapterLine a;
  a.model = model;
  a.firmware = firmware;
  a.boot_code = boot;
  return a;
}

ReferenceDevice Entry(const wchar_t* firmware) {
  ReferenceDevice e;
  e.firmware = firmware;
  return e;
}

TEST(DeriveVersions, ModelTable) {
  struct Case {
    const char* model;
    const char* firmware;
    const char* boot;
    const wchar_t* catalogue;
    const wchar_t* reference;
    const wchar_t* installed;
    const wchar_t* installed_boot;
    bool split;
  } cases[] = {
      {"LPe12002", "XY2.01A12", "XY5.12a2", L"2.02A12", L"2.02A12", L"2.01A12", L"5.12a2", true},
      {"LPe11002-M4", "ZS2.82X4", "ZB5.02a1", L"2.82x4", L"2.82x4", L"2.82X4", L"5.02a1", true},
      {"LPe16002B-M6", "10.2.370.16", "UB11.2a3", L"2.0", L"14.0.499.25", L"10.2.370.16",
       L"11.2a3", false},
      {"LPe32002-M2", "11.1.1.1", "XY1.1", L"9", L"14.0.499.25", L"11.1.1.1", L"1.1", false},
      {"LPe31004", "a", "XY1", L"", L"14.0.499.25", L"a", L"1", false},
      {"LPe35002", "12.0.1", "XY1", L"", L"14.0.499.25", L"12.0.1", L"1", false},
      {"LPe36002", "12.0.1", "XY1", L"", L"14.0.499.25", L"12.0.1", L"1", false},
      {"LPe37102", "12.0.1", "XY1", L"", L"14.4.473.14", L"12.0.1", L"1", false},
      {"LPm37102", "12.0.1", "XY1", L"", L"14.4.473.14", L"12.0.1", L"1", false},
      {"LPe38102", "12.0.1", "XY1", L"", L"14.4.473.14", L"12.0.1", L"1", false},
      // The first row that matches wins: LPe160 before LPe371.
      {"LPe16002 LPe37102", "1.0", "XY1", L"", L"14.0.499.25", L"1.0", L"1", false},
      {"OCe14102", "10.7.110.34", "10.7.110.34", L"11.0.1", L"11.0.1", L"10.7.110.34",
       L"10.7.110.34", false},
      // A catalogue version without dots: the installed one loses its dots.
      {"LPe12000", "XY2.01a12", "XY5.12a2", L"201a12", L"201a12", L"201a12", L"5.12a2", true},
      {"OCe11102", "4.1.2", "4.1.2", L"412", L"412", L"412", L"4.1.2", false},
      {"LP9002", "XY3.9", "XY1.4", L"39a1", L"39a1", L"39", L"1.4", false},
      // Model names are case-sensitive.
      {"lpe16002", "XY2.0", "XY1.4", L"2.1", L"2.1", L"2.0", L"1.4", false},
      // Texts too short to carry the two-character prefix give empty versions.
      {"LPe12002", "X", "Y", L"2.02A12", L"2.02A12", L"", L"", true},
      {"LPe16002", "10.2", "Y", L"", L"14.0.499.25", L"10.2", L"", false},
      {"LPe1150", "XY", "AB", L"1.0", L"1.0", L"", L"", false},  // not LPe110
  };
  for (const Case& c : cases) {
    EmulexComp::AdapterVersions v = DeriveVersions(Line(c.model, c.firmware, c.boot), Entry(c.catalogue));
    EXPECT_EQ(v.reference_firmware, c.reference) << c.model;
    EXPECT_EQ(v.installed_firmware, c.installed) << c.model;
    EXPECT_EQ(v.installed_boot_code, c.installed_boot) << c.model;
    EXPECT_EQ(v.split_firmware_comparison, c.split) << c.model;
  }
}

TEST(CompareSplitVersion, AroundTheFirstNonDigit) {
  struct Case {
    const wchar_t* reference;
    const wchar_t* installed;
    int expected;
  } cases[] = {
      {L"11a2", L"11a1", 1},     // 11 with 11, then 2 with 1
      {L"7", L"9", 0},           // no non-digit: only empty parts compare
      {L"2.02A12", L"2.01A12", 1},    // 2 = 2, then "02A12" > "01A12" as text
      {L"2.01A12", L"2.02A12", -1},
      {L"2.01A12", L"2.01A12", 0},
      {L"5.12a3", L"5.12a2", 1},      // "12a3" with "12a2"
      {L"10a1", L"9a9", 1},           // 10 with 9 as numbers
      {L"5.12a2", L"", 1},            // nothing installed: an upgrade
      {L"", L"5.12a2", -1},
      {L"3.2", L"3x2", 0},           // the cut character itself takes no part
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareSplitVersion(c.reference, c.installed), c.expected)
        << c.reference << " / " << c.installed;
}

}  // namespace
