// Character classes: brackets with nesting and "&&", ranges, escapes inside
// and outside brackets, named classes, hexadecimal and octal escapes and
// case-insensitive classes.
#include <string>

#include "tests/pattern/test_support.h"

namespace {

using pattern_test::stderrOf;

// One expectation: whether pattern, compiled with flags, matches the whole subject.
struct Case {
  const char* pattern;
  unsigned long flags;
  std::string subject;
  bool matched;
};

// Reports the pattern and subject of each failing case.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Pattern::matchesText(c.pattern, c.subject, c.flags), c.matched)
        << c.pattern << " on \"" << c.subject << "\"";
}

// An empty "[]" matches nothing, even when followed by "a", so a leading "]" is not a literal.
// Inside brackets "\\b" and "\\1" stand for the characters b and 1, and "[^a]" includes bytes
// above 127.
TEST(Classes, Brackets) {
  check({
      {"[a-z&&[^aeiou]]", 0, "b", true},
      {"[a-z&&[^aeiou]]", 0, "a", false},
      {"[[a-c][x-z]]", 0, "b", true},
      {"[[a-c][x-z]]", 0, "y", true},
      {"[[a-c][x-z]]", 0, "m", false},
      {"[a&b]", 0, "&", true},
      {"[-a]", 0, "-", true},
      {"[a^]", 0, "^", true},
      {"[^a]", 0, "^", true},
      {"[^a]", 0, "a", false},
      {"[^a]", 0, "\xe9", true},
      {"[]", 0, "a", false},
      {"[]a", 0, "a", false},
      {"[a-\\x7A]", 0, "z", true},
      {"[a-\\x7A]", 0, "{", false},
      {"[\\]]", 0, "]", true},
      {"[\\b\\1]", 0, "b", true},
      {"[\\b\\1]", 0, "1", true},
  });
}

// From "z" (122) to 255 is 134 values, and 0 to "a" (97) is 98 more, giving 232.
TEST(Classes, ReversedRangeWraps) {
  // From "z" up to 255, then 0 up to "a": 232 members.
  check({
      {"[z-a]", 0, "z", true},
      {"[z-a]", 0, "a", true},
      {"[z-a]", 0, "{", true},
      {"[z-a]", 0, "\xff", true},
      {"[z-a]", 0, std::string(1, '\0'), true},
      {"[z-a]", 0, "b", false},
      {"[z-a]", 0, "y", false},
  });
  // The member count of the built class node is checked in the dump output.
  auto p = Pattern::compileOwned("[z-a]");
  std::string out = pattern_test::stdoutOf([&] { p->dump(); });
  EXPECT_NE(out.find("12NFAClassNode(232 vals, inv=false)"), std::string::npos)
      << out;
}

// An octal escape takes at most three digits and stops before the value passes 255. "\\0101" is
// octal 101, "A", while "\\0477" reads only "047", a quote, leaving "7" as a literal. "\\s"
// excludes vertical tab, but "\\p{Space}" includes it.
TEST(Classes, Escapes) {
  check({
      {"[\\w.]", 0, "_", true},   {"[\\w.]", 0, "9", true},
      {"[\\w.]", 0, ".", true},   {"[\\w\\.]", 0, "_", true},
      {"[\\w\\.]", 0, ".", true}, {"[\\w\\.]", 0, "-", false},
      {"[^\\d]", 0, "a", true},   {"[^\\d]", 0, "5", false},
      {"[\\D]", 0, "a", true},    {"[\\D]", 0, "5", false},
      {"[^\\d]", 0, std::string(1, '\0'), true},
      {"[\\D]", 0, std::string(1, '\0'), true},
      {"\\D", 0, std::string(1, '\0'), true},
      {"\\s", 0, "\v", false},    {"\\p{Space}", 0, "\v", true},
      {"\\s", 0, "\f", true},     {"\\S", 0, "x", true},
      {"\\W", 0, "_", false},     {"\\W", 0, "-", true},
      {"\\x4a", 0, "J", true},    {"\\x4A", 0, "J", true},
      {"\\xZZ", 0, " ZZ", true},  {"\\x4", 0, " 4", true},
      {"\\0101", 0, "A", true},   {"\\0101", 0, "\x08" "1", false},
      {"\\012", 0, "\n", true},   {"\\0477", 0, "'7", true},
      {"\\e", 0, "\r", true},     {"\\a", 0, "\x07", true},
      {"\\t\\n\\r\\f", 0, "\t\n\r\f", true},
      {"\\-\\#", 0, "-#", true},
  });
}

// Alnum excludes "_", Print excludes a space, and Cntrl includes NUL and 0x7f. ASCII stops at
// 0x7f.
TEST(Classes, NamedClasses) {
  check({
      {"\\p{Lower}", 0, "q", true},  {"\\p{Lower}", 0, "Q", false},
      {"\\P{Lower}", 0, "Q", true},  {"\\P{Lower}", 0, "q", false},
      {"\\p{Upper}", 0, "Q", true},  {"\\p{Alpha}", 0, "z", true},
      {"\\p{Digit}", 0, "7", true},  {"\\p{Alnum}", 0, "_", false},
      {"\\p{Punct}", 0, "!", true},  {"\\p{Punct}", 0, "~", true},
      {"\\p{Punct}", 0, " ", false}, {"\\p{Graph}", 0, "a", true},
      {"\\p{Print}", 0, " ", false}, {"\\p{Blank}", 0, "\t", true},
      {"\\p{Blank}", 0, "\n", false}, {"\\p{Cntrl}", 0, "\x7f", true},
      {"\\p{Cntrl}", 0, std::string(1, '\0'), true},
      {"\\p{ASCII}", 0, "\x7f", true}, {"\\p{ASCII}", 0, "\x80", false},
      {"\\p{XDigit}", 0, "F", true}, {"\\p{XDigit}", 0, "g", false},
      {"[\\p{Digit}x]", 0, "x", true}, {"[\\P{Alpha}]", 0, "5", true},
      {"[\\P{Alpha}]", 0, "k", false},
  });
}

// With the flag, a negated class rejects both cases of its member, and \p{Upper} accepts lowercase
// letters.
TEST(Classes, IgnoreCase) {
  check({
      {"[A-C]", PATTERN_IGNORE_CASE, "b", true},
      {"[A-C]", PATTERN_IGNORE_CASE, "B", true},
      {"[^a]", PATTERN_IGNORE_CASE, "a", false},
      {"[^a]", PATTERN_IGNORE_CASE, "A", false},
      {"[^a]", PATTERN_IGNORE_CASE, "b", true},
      {"[\\W]", PATTERN_IGNORE_CASE, "K", false},
      {"\\p{Upper}", PATTERN_IGNORE_CASE, "q", true},
      {"\\P{Upper}", PATTERN_IGNORE_CASE, "q", false},
      {"a", PATTERN_IGNORE_CASE, "A", true},
  });
}

// A report is the pattern, a line with a caret under the error, and the message.
TEST(Classes, SyntaxErrors) {
  // Each error is reported once; a class that ends early also reports the
  // missing "]".
  struct ErrorCase {
    const char* pattern;
    std::string report;
  } cases[] = {
      {"[abc", "[abc\n   ^\nSyntax Error near here. \n"},
      {"\\p{Foo}", "\\p{Foo}\n ^\nSyntax Error near here. \n"},
      {"\\07", "\\07\n ^\nSyntax Error near here. \n"},
      {"[a-]",
       "[a-]\n   ^\nSyntax Error near here. Possible unescaped meta character.\n"
       "[a-]\n   ^\nSyntax Error near here. Possible unescaped meta character.\n"},
      {"[a-\\d]", "[a-\\d]\n    ^\nSyntax Error near here. \n"},
      {"[a&&b]", "[a&&b]\n    ^\nSyntax Error near here. \n"},
      {"[\\Q]", "[\\Q]\n  ^\nSyntax Error near here. \n"},
  };
  for (const auto& c : cases) {
    Pattern* p = nullptr;
    // compile returns null on a syntax error and writes the report to stderr, which is captured
    // here.
    std::string errors = stderrOf([&] { p = Pattern::compile(c.pattern); });
    EXPECT_EQ(p, nullptr) << c.pattern;
    EXPECT_EQ(errors, c.report) << c.pattern;
    // Frees the pattern should compile succeed; deleting null does nothing.
    delete p;
  }
}

}  // namespace
