// The wide engine: the same engine over wchar_t, with its own differences
// (four-digit hexadecimal escape, complement within 0..255, the range cap,
// case folding with towlower, diagnostics converted to bytes).
#include <memory>
#include <string>
#include <vector>

#include "tests/pattern/test_support.h"

namespace {

using pattern_test::stderrOf;
using WTexts = std::vector<std::wstring>;

struct Case {
  const wchar_t* pattern;
  unsigned long flags;
  std::wstring subject;
  bool matched;
};

TEST(Wide, Differences) {
  // "\x00410" shows the escape takes exactly four hex digits (0041, then a literal 0). "[^a]"
  // excludes \x0100 because the complement stays within 0..255. "[a-\x018a]" spans 394 - 97 + 1 =
  // 298 members. "(a)\1" fails under PATTERN_IGNORE_CASE, so the backreference compares exactly.
  const Case cases[] = {
      {L"\\x00410", 0, L"A0", true},
      {L"\\x41g", 0, L"Ag", true},
      {L"\\x4e00", 0, L"\x4e00", true},
      {L"\\xZZ", 0, L" ZZ", true},
      {L"[^a]", 0, L"\x0100", false},
      {L"[^a]", 0, L"\x00ff", true},
      {L"[\\D]", 0, L"\x0100", false},
      {L"\\D", 0, L"\x0100", true},
      {L".", 0, L"\x4e00", true},
      {L"\\w", 0, L"\x00e9", false},
      {L"[a-\\x018a]", 0, L"\x0180", true},   // 298 members
      {L"[\\x4e00-\\x4e2b]", 0, L"\x4e10", true},
      {L"[z-a]", 0, L"{", true},
      {L"[z-a]", 0, L"b", false},
      {L"[z-a]", 0, L"\x0100", false},
      {L"(?i)[A-C]", 0, L"b", true},
      {L"[^a]", PATTERN_IGNORE_CASE, L"A", false},
      {L"(?i)\\QaB\\E", 0, L"Ab", true},
      {L"\\e", 0, L"\r", true},
      {L"(a)\\1", PATTERN_IGNORE_CASE, L"aA", false},
  };
  // Wide patterns do not stream into the narrow message, so the pointer and the index, taken by
  // pointer difference, identify the case.
  for (const Case& c : cases)
    EXPECT_EQ(UPattern::matchesText(c.pattern, c.subject, c.flags), c.matched)
        << static_cast<const void*>(c.pattern) << " case " << (&c - cases);
}

TEST(Wide, RangesAboveTheCapAreSyntaxErrors) {
  // The caret is under the last character of the range.
  struct ErrorCase {
    const wchar_t* pattern;
    std::string text;
    // The number of spaces before the caret. For example, 13 puts it under the last "0" of
    // "\x0300".
    int spaces;
  } cases[] = {
      {L"[\\x0100-\\x0300]", "[\\x0100-\\x0300]", 13},
      {L"[a-\\x4e00]", "[a-\\x4e00]", 8},
      // A reversed range wraps at 255; from above 255 it cannot.
      {L"[\\x0101-a]", "[\\x0101-a]", 8},
  };
  for (const auto& c : cases) {
    UPattern* p = nullptr;
    // compile returns a raw pointer, nullptr on a syntax error, and its message goes to standard
    // error.
    std::string errors = stderrOf([&] { p = UPattern::compile(c.pattern); });
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(errors, c.text + "\n" + std::string(c.spaces, ' ') +
                          "^\nSyntax Error near here. \n");
    // Deleting nullptr does nothing, so this line does no harm when compile failed and frees the
    // pattern when it succeeded.
    delete p;
  }
}

TEST(Wide, ReportConvertsTextTheLocaleCannotShowToQuestionMarks) {
  std::string errors = stderrOf([] { delete UPattern::compile(L"\x00e9\x4e00("); });
  EXPECT_EQ(errors, "?" "?(\n  ^\nSyntax Error near here. \n"
                    "?" "?(\n  ^\nSyntax Error near here. \n");
}

TEST(Wide, Operations) {
  EXPECT_EQ(UPattern::findAllTexts(L"\\d+", L"a1b22"), (WTexts{L"1", L"22"}));
  EXPECT_EQ(UPattern::splitText(L",", L"a,,b", true, 0),
            (WTexts{L"a", L"", L"b"}));
  EXPECT_EQ(UPattern::replaceAll(L"(\\d)", L"a1b2", L"<\\1>"), L"a<1>b<2>");
  // Index 1 selects the second match, and position 3 is its offset in "a1b2".
  UMatchText second = UPattern::nthMatch(L"\\d", L"a1b2", 1);
  EXPECT_EQ(second.text, L"2");
  EXPECT_EQ(second.position, 3);
  auto p = UPattern::compileOwned(L"(x)(y)?");
  auto m = p->makeMatcherOwned(L"zx");
  ASSERT_TRUE(m->findNext());
  // groupTexts(true) adds group 0 first. The optional group that took no part gives "".
  EXPECT_EQ(m->groupTexts(true), (WTexts{L"x", L"x", L""}));
  EXPECT_EQ(m->groupText(7), L"");
  // \1 gives "x", the unmatched \2 gives nothing, and "\]" gives a literal "]".
  EXPECT_EQ(m->expandReferences(L"[\\1\\2\\]"), L"[x]");
  // After the last match, findNext keeps returning false.
  EXPECT_FALSE(m->findNext());
  EXPECT_FALSE(m->findNext());
}

TEST(Wide, NamedPatternsAndCacheAreSeparateFromTheNarrowOnes) {
  ASSERT_TRUE(UPattern::defineNamedPattern(L"ver", L"\\d+(\\.\\d+)*", 0));
  EXPECT_TRUE(UPattern::matchesText(L"v{ver}", L"v1.2.3"));
  // The narrow engine does not know the wide "ver", so the pattern fails to compile and reports on
  // standard error.
  std::string errors = stderrOf([] { EXPECT_FALSE(Pattern::matchesText("v{ver}", "v1")); });
  EXPECT_FALSE(errors.empty());
  // Cleared at the end so the name does not carry over into other tests.
  UPattern::clearNamedPatterns();
}

}  // namespace
