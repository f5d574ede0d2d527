// Matching: each node's condition, start and end in whole and search mode,
// groups, group loops, the three repetition kinds, word boundaries and
// back-references.
#include <memory>
#include <string>
#include <utility>

#include "tests/pattern/test_support.h"

namespace {

using pattern_test::findFirst;
using pattern_test::matchWhole;

struct SearchCase {
  const char* pattern;
  unsigned long flags;
  const char* subject;
  int start;  // -1: no match
  int end;
};

TEST(Nodes, SearchPositions) {
  const SearchCase cases[] = {
      {"a*", 0, "aaa", 0, 3},
      {"a*?", 0, "aaa", 0, 0},
      {"a*+a", 0, "aaa", -1, -1},
      {"a+?", 0, "aaa", 0, 1},
      {"a{2,4}?", 0, "aaaaa", 0, 2},
      {"a{2,4}", 0, "aaaaa", 0, 4},
      {"b*", 0, "aaa", 0, 0},
      {"x", 0, "aaax", 3, 4},
      {"$", 0, "ab", 2, 2},
      {"(ab)*", 0, "ababx", 0, 4},
      {"\\bfoo\\b", 0, "a foo.", 2, 5},
      {"\\bfoo\\b", 0, "afoo", -1, -1},
      {"o\\Bo", 0, "foo", 1, 3},
      {"1\\b", 0, "a12", -1, -1},       // digits are not word characters
      {"a\\b1", 0, "a1", 0, 2},
      {"_\\b", 0, "_a", 0, 1},
      {"abc\\Z", 0, "abc\n", 0, 3},
      {"abc\\Z", 0, "abc\r\n", 0, 3},
      {"abc\\Z", 0, "abc\n\n", -1, -1},
      {"abc\\Z", 0, "abc\r", 0, 3},
      {"^b", PATTERN_MULTILINE, "a\nb", 2, 3},
      {"^b", PATTERN_MULTILINE, "a\rb", 2, 3},
      {"^b", 0, "a\nb", -1, -1},
      {"a$", PATTERN_MULTILINE, "a\nb", 0, 1},
      {"(?i)x\\QAB\\Ey", 0, "zxaby", 1, 5},  // literal text in mid-subject
      {"\\QAB\\E", PATTERN_IGNORE_CASE, "xaBx", 1, 3},
      {"\\QAB\\E", PATTERN_IGNORE_CASE, "xa", -1, -1},
      {"(?<!x)y", 0, "y", 0, 1},
      {"(?<=ab)c", 0, "bc", -1, -1},
      {"(a)\\1", 0, "xaA aa", 4, 6},
      {"\\Ga", 0, "ba", -1, -1},
  };
  for (const SearchCase& c : cases)
    EXPECT_EQ(findFirst(c.pattern, c.subject, c.flags),
              std::make_pair(c.start, c.end))
        << c.pattern << " in \"" << c.subject << "\"";
}

TEST(Nodes, WordBoundaryAtTheEndAlwaysSucceeds) {
  EXPECT_TRUE(Pattern::matchesText("foo\\b", "foo"));
  EXPECT_TRUE(Pattern::matchesText("foo\\B", "foo"));
  EXPECT_TRUE(Pattern::matchesText("\\b", ""));
  EXPECT_TRUE(Pattern::matchesText("\\B", ""));
  EXPECT_TRUE(UPattern::matchesText(L"foo\\b", L"foo"));
  EXPECT_TRUE(UPattern::matchesText(L"foo\\B", L"foo"));
  EXPECT_FALSE(Pattern::matchesText("\\Bfoo", "foo"));
}

TEST(Nodes, GroupsAndLoops) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool matched;
    std::vector<std::string> groups;
  } cases[] = {
      {"(a|ab)(c|bcd)(d*)", "abcd", true, {"a", "bcd", ""}},
      {"(ab)*x", "ababx", true, {"ab"}},
      {"(a*)*b", "aaab", true, {""}},
      {"(a*)+", "", true, {""}},
      {"(a*)+b", "aab", true, {""}},
      {"(a|b)*c", "abbac", true, {"a"}},
      {"(a|bc)+", "abca", true, {"a"}},
      {"(a|bc)+", "abcb", false, {}},
      {"(a)*?a", "aaa", true, {"a"}},
      {"(a)*?", "", true, {""}},
      {"(a)*+a", "aaa", false, {}},
      {"(a)*+", "aaa", true, {"a"}},
      // A possessive loop keeps its iterations, but an alternative inside
      // the body can still be taken again.
      {"(ab|a)*+b", "abab", true, {"a"}},
      {"(ab|a){1,2}+c", "aac", true, {"a"}},
      // A possessive loop at its maximum gives nothing back, like a?+a.
      {"(?:a){0,1}+a", "a", false, {}},
      {"(a){2,3}+a", "aaa", false, {}},
      {"(a){2,3}+a", "aaaa", true, {"a"}},
      {"(a){2,3}", "a", false, {}},
      {"(a){2,3}", "aaaa", false, {}},
      {"(a){2,3}", "aaa", true, {"a"}},
      {"(?:(a)|b)+", "ab", true, {"a"}},
      {"(a(b)?)+", "aba", true, {"a", "b"}},
      {"((a)|(b))*", "ba", true, {"a", "a", "b"}},
      {"(x(?:y|z)*)+", "xyzxz", true, {"xz"}},
      {"(a)?\\1b", "b", true, {""}},
      {"(\\w+) \\1", "ab ab", true, {"ab"}},
      {"(\\w+) \\1", "ab abc", false, {}},
      {"(a)\\1*", "aaaa", true, {"a"}},
      {"(ab)\\1*?c", "ababc", true, {"ab"}},
      {"\\Qab\\E*c", "ababc", true, {}},
      {"\\Qab\\E{2}+c", "ababc", true, {}},
      {"(?=(a))a", "a", true, {"a"}},
      // Captures inside a look-ahead or atomic group that then failed are
      // put back.
      {"(?:(?=(a))ax|a)", "a", true, {""}},
      {"(?:(?>(a))x|a)", "a", true, {""}},
      {"(?:(?!(a)b)x|ab)", "ab", true, {""}},
  };
  for (const auto& c : cases) {
    auto r = matchWhole(c.pattern, c.subject);
    ASSERT_TRUE(r.compiled) << c.pattern;
    EXPECT_EQ(r.matched, c.matched) << c.pattern << " on \"" << c.subject << "\"";
    if (c.matched && r.matched) {
      EXPECT_EQ(r.groups, c.groups) << c.pattern;
    }
  }
}

// Whole mode: the start node tries position 0 only and the end node
// accepts only the end of the subject; search mode tries every position.
TEST(Nodes, StartAndEndInWholeAndSearchMode) {
  auto p = Pattern::compileOwned("b+");
  auto m = p->makeMatcherOwned("abbc");
  EXPECT_FALSE(m->matchesWhole());
  EXPECT_EQ(m->groupEnd(0), -1);
  ASSERT_TRUE(m->findFirst());
  EXPECT_EQ(m->groupStart(0), 1);
  EXPECT_EQ(m->groupEnd(0), 3);
  m->setSubject("bb");
  ASSERT_TRUE(m->matchesWhole());
  EXPECT_EQ(m->groupStart(0), 0);
  EXPECT_EQ(m->groupEnd(0), 2);
}

// A search that fails at one start position leaves no group behind for the
// next one.
TEST(Nodes, FailedAttemptsLeaveNoGroups) {
  auto p = Pattern::compileOwned("(a)(b)?c|(d)");
  auto m = p->makeMatcherOwned("abxd");
  ASSERT_TRUE(m->findFirst());
  EXPECT_EQ(m->groupTexts(true),
            (std::vector<std::string>{"d", "", "", "d"}));
  EXPECT_EQ(m->groupStart(1), -1);
}

TEST(Nodes, FailedWholeMatchLeavesNoCaptures) {
  auto p = Pattern::compileOwned("(?=(a))ab");
  auto m = p->makeMatcherOwned("ac");
  EXPECT_FALSE(m->matchesWhole());
  EXPECT_EQ(m->groupStart(1), -1);
  EXPECT_EQ(m->groupText(1), "");
}

}  // namespace
