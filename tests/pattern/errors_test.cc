// Syntax-error reports, byte for byte on standard error: the pattern, a
// caret under the character before the parse position, the message; once
// at the error and once more at each enclosing group level.
#include <memory>
#include <string>

#include "pattern/internal/compiler.h"
#include "tests/pattern/test_support.h"

namespace {

using pattern_test::stderrOf;

const char kPlain[] = "Syntax Error near here. \n";
const char kMeta[] =
    "Syntax Error near here. Possible unescaped meta character.\n";

std::string report(const std::string& text, int spaces, const char* message) {
  return text + "\n" + std::string(spaces, ' ') + "^\n" + message;
}

std::string times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct ErrorCase {
  const char* pattern;
  std::string expected;
};

const ErrorCase kCases[] = {
    {"a**", report("a**", 2, kMeta)},
    {"*a", report("*a", 1, kMeta)},
    {"a)", report("a)", 1, kMeta)},
    {"]", report("]", 1, kMeta)},
    {"}", report("}", 1, kMeta)},
    {"a|+", report("a|+", 2, kMeta)},
    {"(?i)*", report("(?i)*", 4, kMeta)},
    {"(?=a)?", report("(?=a)?", 5, kMeta)},
    {"[", report("[", 1, kPlain)},
    {"\\", report("\\", 1, kPlain)},
    {"\\Qa.b", report("\\Qa.b", 4, kPlain)},
    {"a{x}", report("a{x}", 3, kMeta)},
    {"a{xy}", report("a{xy}", 4, kMeta)},
    {"a{1,x}", report("a{1,x}", 4, kPlain)},
    {"a{1,2", report("a{1,2", 4, kPlain)},
    {"a{2147483648}", report("a{2147483648}", 11, kPlain)},
    {"a{1,99999999999}", report("a{1,99999999999}", 13, kPlain)},
    {"(a", times(2, report("(a", 1, kPlain))},
    {"((a", times(3, report("((a", 2, kPlain))},
    {"(a|b", times(2, report("(a|b", 3, kPlain))},
    {"x(a**)", times(2, report("x(a**)", 4, kMeta))},
    {"(?x)", times(2, report("(?x)", 2, kPlain))},
    {"(?i-m-s)", times(2, report("(?i-m-s)", 5, kPlain))},
    {"(?<x)", times(2, report("(?<x)", 3, kPlain))},
    {"(?<=ab", times(2, report("(?<=ab", 5, kPlain))},
    {"a|b)", report("a|b)", 3, kMeta)},
};

TEST(Errors, ReportsByteForByte) {
  for (const ErrorCase& c : kCases) {
    Pattern* p = nullptr;
    std::string errors = stderrOf([&] { p = Pattern::compile(c.pattern); });
    EXPECT_EQ(p, nullptr) << c.pattern;
    EXPECT_EQ(errors, c.expected) << c.pattern;
    delete p;
  }
}

// The wide engine writes the same bytes through the narrow stream.
TEST(Errors, WideReportsAreTheSameBytes) {
  for (const ErrorCase& c : kCases) {
    std::wstring wide(c.pattern, c.pattern + std::string(c.pattern).size());
    UPattern* p = nullptr;
    std::string errors = stderrOf([&] { p = UPattern::compile(wide); });
    EXPECT_EQ(p, nullptr) << c.pattern;
    EXPECT_EQ(errors, c.expected) << c.pattern;
    delete p;
  }
}

TEST(Errors, ValidPatternsWriteNothing) {
  std::string errors = stderrOf([] {
    for (const char* text : {"a{,}", "(?i)a", "[]", "\\xZ", "a{2}", "(?-i:a)"}) {
      Pattern* p = Pattern::compile(text);
      EXPECT_NE(p, nullptr) << text;
      delete p;
    }
  });
  EXPECT_EQ(errors, "");
}

// Nesting deeper than the compiler's bound (groups, classes, alternatives)
// is a syntax error, reported once whatever the depth, so the compiler's
// stack stays bounded for any pattern text.
TEST(Errors, DeepNestingIsASyntaxError) {
  const int bound = fcpattern::Compiler<char>::kMaxNesting;
  const int depth = 60000;
  std::string alternatives;
  for (int i = 0; i < depth; ++i) alternatives += "a|";
  struct Case {
    std::string text;
    int position;  // just after the character that went too deep
  } cases[] = {
      {std::string(depth, '(') + "a" + std::string(depth, ')'), bound},
      {std::string(depth, '[') + "a" + std::string(depth, ']'), bound},
      {alternatives, 2 * bound},
  };
  for (const Case& c : cases) {
    Pattern* p = nullptr;
    std::string errors;
    pattern_test::onSmallStack(pattern_test::kSmallStack, [&] {
      errors = stderrOf([&] { p = Pattern::compile(c.text); });
    });
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(errors == report(c.text, c.position - 1, kPlain))
        << errors.substr(0, 40) << "...";
    delete p;
  }
}

TEST(Errors, NestingJustInsideTheBoundCompilesAndMatches) {
  const int inside = fcpattern::Compiler<char>::kMaxNesting - 1;
  std::string text = std::string(inside, '(') + "a" + std::string(inside, ')');
  auto p = Pattern::compileOwned(text);
  ASSERT_NE(p, nullptr);
  auto m = p->makeMatcherOwned("a");
  ASSERT_TRUE(m->matchesWhole());
  EXPECT_EQ(m->groupText(inside), "a");
  EXPECT_FALSE(m->exceededBudget());
}

}  // namespace
