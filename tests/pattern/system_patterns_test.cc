// The patterns the system itself uses, through the narrow and the wide
// engine, giving the groups their callers read.
#include <memory>
#include <string>

#include "tests/pattern/test_support.h"

namespace {

using pattern_test::matchWhole;

// Seven capture groups. Each field is followed by a comma and a greedy ".*" that may skip text
// before the next label.
const char kAdapterPattern[] =
    "HBA=(.+),.*PCI ID=(\\w{1,4}),.*VID=(\\w{1,4}),.*SSID=(\\w{1,4}),"
    ".*SVID=(\\w{1,4}),.*Firmware=(.+),.*Boot Code=([\\w\\.]+).*";

// PATTERN_DOT_ALL lets "." and ".*" cross any line break in the subject.
TEST(SystemPatterns, AdapterLineGivesTheSevenFields) {
  auto r = matchWhole(kAdapterPattern,
                      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, "
                      "SVID=10DF, Firmware=XY2.01A12, Boot Code=XY5.12a2",
                      PATTERN_DOT_ALL);
  ASSERT_TRUE(r.matched);
  // groupTexts(false) gives groups 1 to 7 without the whole match, so the vector is in field
  // order.
  EXPECT_EQ(r.groups,
            (std::vector<std::string>{"LPe12002", "F100", "10DF", "F100",
                                      "10DF", "XY2.01A12", "XY5.12a2"}));
}

TEST(SystemPatterns, AdapterLineGreedyGroupsTakeAsMuchAsStillMatches) {
  // The greedy "(.+)" groups run up to the last comma that lets the rest
  // match, so a comma inside the model name stays in group 1.
  auto r = matchWhole(kAdapterPattern,
                      "HBA=LPe1, rev 2, PCI ID=F100, VID=10DF, SSID=F100, "
                      "SVID=10DF, Firmware=XY2.01A12, beta, Boot Code=XY5.12a2 ",
                      PATTERN_DOT_ALL);
  ASSERT_TRUE(r.matched);
  EXPECT_EQ(r.groups[0], "LPe1, rev 2");
  EXPECT_EQ(r.groups[5], "XY2.01A12, beta");
  // The trailing space after the boot code is left to the final ".*", because the class in group 7
  // has no space in it.
  EXPECT_EQ(r.groups[6], "XY5.12a2");
}

TEST(SystemPatterns, AdapterLineRejectsOtherLines) {
  // This line has no "HBA=" label, so the first literal already fails.
  EXPECT_FALSE(matchWhole(kAdapterPattern, "Adapter count: 2", PATTERN_DOT_ALL)
                   .matched);
  // A field longer than four word characters.
  EXPECT_FALSE(matchWhole(kAdapterPattern,
                          "HBA=LPe12002, PCI ID=F1000, VID=10DF, SSID=F100, "
                          "SVID=10DF, Firmware=XY2.01A12, Boot Code=XY5.12a2",
                          PATTERN_DOT_ALL)
                   .matched);
}

// matchesText needs the whole text to match (see "12a" below). With PATTERN_DOT_ALL the closing
// ".*" must therefore consume the rest, later lines included. The second and third cases fail
// because "release 5" never occurs in them.
TEST(SystemPatterns, ReleaseFiles) {
  const unsigned long flags = PATTERN_DOT_ALL | PATTERN_MULTILINE;
  struct Case {
    const char* pattern;
    const char* text;
    bool expected;
  } cases[] = {
      {"Red Hat Enterprise Linux.*release 5.*",
       "Red Hat Enterprise Linux Server release 5.4 (Tikanga)\n", true},
      {"Red Hat Enterprise Linux.*release 5.*",
       "Red Hat Enterprise Linux Server release 6.1 (Santiago)\n", false},
      {"Red Hat Enterprise Linux.*release 5.*",
       "Red Hat Enterprise Linux AS release 4 (Nahant Update 8)\n", false},
      {"SUSE Linux Enterprise Server 11.*",
       "SUSE Linux Enterprise Server 11 (x86_64)\nVERSION = 11\n"
       "PATCHLEVEL = 1\n",
       true},
      {"SUSE Linux Enterprise Server 11.*", "SUSE Linux Enterprise Server 11",
       true},
      {"SUSE Linux Enterprise Server 11.*",
       "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\n"
       "PATCHLEVEL = 3\n",
       false},
      {"SUSE Linux Enterprise Server 10.*",
       "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\n"
       "PATCHLEVEL = 3\n",
       true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pattern::matchesText(c.pattern, c.text, flags), c.expected)
        << c.pattern << " on " << c.text;
}

TEST(SystemPatterns, WideDigits) {
  EXPECT_TRUE(UPattern::matchesText(L"\\d+", L"123", 0));
  EXPECT_TRUE(UPattern::matchesText(L"\\d+", L"0", 0));
  // "12a" fails although "12" is a run of digits, which shows matchesText matches the whole
  // subject and not a part of it.
  EXPECT_FALSE(UPattern::matchesText(L"\\d+", L"12a", 0));
  // "+" needs at least one digit, so the empty subject fails.
  EXPECT_FALSE(UPattern::matchesText(L"\\d+", L"", 0));
  EXPECT_FALSE(UPattern::matchesText(L"\\d+", L"\x0663", 0));  // not ASCII
}

// Returns group 1 of a whole match and stores the outcome in *matched. If the pattern does not
// compile, it records a failure and leaves *matched as the caller set it.
std::wstring wideGroup1(const wchar_t* pattern, const wchar_t* text,
                        bool* matched) {
  auto p = UPattern::compileOwned(pattern, PATTERN_DOT_ALL);
  EXPECT_NE(p, nullptr);
  if (!p) return L"";
  auto m = p->makeMatcherOwned(text);
  *matched = m->matchesWhole();
  // Group 1 is read even after a failed match; the third case expects it to be empty then.
  return m->groupText(1);
}

TEST(SystemPatterns, WideVersions) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool matched;
    const wchar_t* group1;
  } cases[] = {
      {L".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*", L"version 13.0.2.0", true,
       L"3.0.2.0"},
      {L".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*", L"version 3.0.2.0 (build 7)", true,
       L"3.0.2.0"},
      {L".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*", L"version 3.0.2", false, L""},
      {L"(\\d+\\.\\d+\\.\\d+).*", L"3.2.0.1\n", true, L"3.2.0"},
  };
  for (const Case& c : cases) {
    bool matched = false;
    EXPECT_EQ(wideGroup1(c.pattern, c.text, &matched), c.group1) << c.text;
    EXPECT_EQ(matched, c.matched) << c.text;
  }
}

TEST(SystemPatterns, WideAdapterLineAsInTheNarrowEngine) {
  // sizeof counts the terminating NUL, hence the minus one. Each byte widens to one wchar_t.
  std::wstring pattern(kAdapterPattern, kAdapterPattern + sizeof kAdapterPattern - 1);
  auto p = UPattern::compileOwned(pattern, PATTERN_DOT_ALL);
  ASSERT_NE(p, nullptr);
  auto m = p->makeMatcherOwned(
      L"HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, "
      L"Firmware=XY2.01A12, Boot Code=XY5.12a2");
  ASSERT_TRUE(m->matchesWhole());
  // For this line the wide engine gives the same seven fields as the narrow one.
  EXPECT_EQ(m->groupTexts(false),
            (std::vector<std::wstring>{L"LPe12002", L"F100", L"10DF", L"F100",
                                       L"10DF", L"XY2.01A12", L"XY5.12a2"}));
}

}  // namespace
