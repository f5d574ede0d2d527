// Matcher operations and the Pattern member and one-call forms: searches in
// sequence and their edge behaviour, group texts, reference expansion,
// split, replace and nthMatch.
#include <memory>
#include <string>
#include <vector>

#include "tests/pattern/test_support.h"

namespace {

using pattern_test::stderrOf;
using Texts = std::vector<std::string>;

TEST(Matcher, WholeMatchVersusSearch) {
  auto p = Pattern::compileOwned("abc");
  auto m = p->makeMatcherOwned("abcd");
  // A whole match needs the entire subject, so "abcd" fails; the search still finds "abc".
  EXPECT_FALSE(m->matchesWhole());
  ASSERT_TRUE(m->findFirst());
  EXPECT_EQ(m->groupText(0), "abc");
}

// An index outside the groups is not an error: the text is "" and the start and end are -1.
// groupTexts(true) includes group 0 and groupTexts(false) leaves it out.
TEST(Matcher, GroupAccessOutOfRange) {
  auto p = Pattern::compileOwned("(a)(b)");
  auto m = p->makeMatcherOwned("ab");
  ASSERT_TRUE(m->matchesWhole());
  EXPECT_EQ(m->groupText(5), "");
  EXPECT_EQ(m->groupText(-1), "");
  EXPECT_EQ(m->groupStart(3), -1);
  EXPECT_EQ(m->groupEnd(-2), -1);
  EXPECT_EQ(m->groupTexts(true), (Texts{"ab", "a", "b"}));
  EXPECT_EQ(m->groupTexts(false), (Texts{"a", "b"}));
}

TEST(Matcher, FindNextSequence) {
  auto p = Pattern::compileOwned("\\d+");
  auto m = p->makeMatcherOwned("a1b22c");
  ASSERT_TRUE(m->findNext());  // from a fresh matcher: the first match
  EXPECT_EQ(m->groupText(0), "1");
  ASSERT_TRUE(m->findNext());
  EXPECT_EQ(m->groupText(0), "22");
  EXPECT_EQ(m->groupStart(0), 3);
  // After a failed search findNext keeps failing, without searching from
  // the start again.
  EXPECT_FALSE(m->findNext());
  EXPECT_EQ(m->groupText(0), "");
  EXPECT_FALSE(m->findNext());
  EXPECT_FALSE(m->findNext());
  m->reset();
  ASSERT_TRUE(m->findNext());
  EXPECT_EQ(m->groupText(0), "1");
  // A whole match resets the sequence: findNext starts from 0 again.
  EXPECT_FALSE(m->matchesWhole());
  ASSERT_TRUE(m->findNext());
  EXPECT_EQ(m->groupText(0), "1");
  // A new subject restarts the sequence, so the next search begins at 0.
  m->setSubject("x9");
  ASSERT_TRUE(m->findNext());
  EXPECT_EQ(m->groupText(0), "9");
  EXPECT_FALSE(m->findNext());  // the match ended at the end
}

TEST(Matcher, EmptyMatches) {
  // After an empty match the next search starts one character further on. So "a*" on "ab" gives
  // "a" over 0 to 1, then "" at 1. The search from 2 is no longer the first, so the empty match at
  // the end is not reported.
  EXPECT_EQ(Pattern::findAllTexts("a*", "b"), (Texts{""}));
  EXPECT_EQ(Pattern::findAllTexts("a*", "ab"), (Texts{"a", ""}));
  EXPECT_EQ(Pattern::findAllTexts("a*", "baa"), (Texts{"", "aa"}));
  EXPECT_EQ(Pattern::findAllTexts("a*", ""), (Texts{""}));
  EXPECT_EQ(Pattern::findAllTexts("x", "axbxx"), (Texts{"x", "x", "x"}));
  // An empty match at the very end is found only by the first search.
  auto p = Pattern::compileOwned("$");
  auto m = p->makeMatcherOwned("ab");
  ASSERT_TRUE(m->findNext());
  EXPECT_EQ(m->groupStart(0), 2);
  EXPECT_FALSE(m->findNext());
}

TEST(Matcher, EndOfMatchIsWhereTheSearchBegan) {
  // "\\G" holds only where the current search began. "a" is found at 0 and again at 1, then the
  // search from 2 meets "b" and ends, so the a at 3 is never reached.
  EXPECT_EQ(Pattern::findAllTexts("\\Ga", "aaba"), (Texts{"a", "a"}));
}

TEST(Matcher, ExpandReferences) {
  auto p = Pattern::compileOwned("(b)(c)?");
  auto m = p->makeMatcherOwned("abd");
  ASSERT_TRUE(m->findFirst());
  struct Case {
    const char* text;
    // A trailing backslash is kept and an unknown escape yields its character. A group that took
    // no part, or one the pattern lacks, such as "\\2" or "\\10", expands to "". A leading zero
    // still names group 1, and an overlong number expands to nothing while the text after it is
    // kept.
    const char* expected;
  } cases[] = {
      {"x\\1y", "xby"},      {"a\\", "a\\"},       {"\\q", "q"},
      {"\\\\1", "\\1"},      {"\\0\\0", "bb"},     {"\\2|", "|"},
      {"\\10", ""},          {"\\01", "b"},        {"\\99999999999x", "x"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m->expandReferences(c.text), c.expected) << c.text;
}

// limit caps the number of splits and appends the rest of the subject whole: limit 1 on "a,b,c,d"
// gives "a" and "b,c,d". Without keepEmpty, empty pieces are dropped, and an empty subject gives
// no pieces at all.
TEST(Matcher, Split) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool keepEmpty;
    int limit;
    Texts expected;
  } cases[] = {
      {",", "a,b,,c", false, 0, {"a", "b", "c"}},
      {",", "a,b,,c", true, 0, {"a", "b", "", "c"}},
      {",", ",a", true, 0, {"", "", "a"}},
      {",", ",a", false, 0, {"a"}},
      {",", "a,", true, 0, {"a"}},
      {",", "a,b,c", false, 2, {"a", "b", "c"}},  // the rest is appended
      {",", "a,b,c,d", true, 1, {"a", "b,c,d"}},
      {",", "", false, 0, {}},
      // Without keepEmpty, empty matches do not split.
      {"x*", "ab", false, 0, {"ab"}},
      {"x*", "ab", true, 0, {"", "", "a", "b"}},
      {"\\s+", "one  two\tthree", false, 0, {"one", "two", "three"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pattern::splitText(c.pattern, c.subject, c.keepEmpty, c.limit),
              c.expected)
        << c.pattern << " on \"" << c.subject << "\" keep=" << c.keepEmpty
        << " limit=" << c.limit;
}

TEST(Matcher, Replace) {
  // "\\0" inserts the whole match. Empty matches of "x*" insert "-" before each character but not
  // at the end, following the same end-of-subject rule as findNext.
  EXPECT_EQ(Pattern::replaceAll("\\d+", "a1b22", "<\\0>"), "a<1>b<22>");
  EXPECT_EQ(Pattern::replaceAll("(\\w)(\\d)", "a1 b2", "\\2\\1"), "1a 2b");
  EXPECT_EQ(Pattern::replaceAll("x*", "ab", "-"), "-a-b");
  EXPECT_EQ(Pattern::replaceAll("z", "ab", "-"), "ab");
  auto p = Pattern::compileOwned("o");
  // The member form reuses the pattern's built-in matcher, so the second call must not carry over
  // the state left by "foo".
  EXPECT_EQ(p->replace("foo", "0"), "f00");
  EXPECT_EQ(p->replace("bar", "0"), "bar");  // the built-in matcher is reset
}

TEST(Matcher, NthMatch) {
  // The index counts from 0. An index past the last match, or a negative one, gives text "" and
  // position -1.
  MatchText second = Pattern::nthMatch("\\d", "a1b2", 1);
  EXPECT_EQ(second.text, "2");
  EXPECT_EQ(second.position, 3);
  MatchText third = Pattern::nthMatch("\\d", "a1b2", 2);
  EXPECT_EQ(third.text, "");
  EXPECT_EQ(third.position, -1);
  EXPECT_EQ(Pattern::nthMatch("\\d", "a1b2", -1).position, -1);
  MatchText first = Pattern::nthMatch("\\d", "a1b2", 0);
  EXPECT_EQ(first.text, "1");
  EXPECT_EQ(first.position, 1);
}

TEST(Matcher, MemberFormsUseTheBuiltInMatcher) {
  auto p = Pattern::compileOwned("[a-c]+");
  EXPECT_TRUE(p->matches("abc"));
  EXPECT_FALSE(p->matches("abd"));
  // With no match at all, findAll returns an empty list.
  EXPECT_EQ(p->findAll("ab-ca"), (Texts{"ab", "ca"}));
  EXPECT_EQ(p->split("xaby", false), (Texts{"x", "y"}));
  EXPECT_EQ(p->findAll("zz"), (Texts{}));
}

TEST(Matcher, OneCallFormsWithABadPattern) {
  std::string errors = stderrOf([] {
    // Each one-call form compiles the bad text and, when that fails, returns its empty result:
    // false, an empty list, an empty string or position -1.
    EXPECT_FALSE(Pattern::matchesText("(", "("));
    EXPECT_EQ(Pattern::findAllTexts("(", "("), Texts{});
    EXPECT_EQ(Pattern::splitText("(", "a(b", false, 0), Texts{});
    EXPECT_EQ(Pattern::replaceAll("(", "a(b", "x"), "");
    EXPECT_EQ(Pattern::nthMatch("(", "(", 0).position, -1);
  });
  // "(" alone: once in the group, once more at the top level; five calls.
  std::string one = "(\n ^\nSyntax Error near here. \n";
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += one;
  EXPECT_EQ(errors, expected);
}

TEST(Matcher, MatchersOfOnePatternAreIndependent) {
  // Both matchers share one compiled pattern, yet each keeps its own subject and group state.
  auto p = Pattern::compileOwned("(\\w+)=(\\w+)");
  auto a = p->makeMatcherOwned("k=v");
  auto b = p->makeMatcherOwned("key=value");
  ASSERT_TRUE(a->matchesWhole());
  ASSERT_TRUE(b->matchesWhole());
  EXPECT_EQ(a->groupTexts(false), (Texts{"k", "v"}));
  EXPECT_EQ(b->groupTexts(false), (Texts{"key", "value"}));
}

}  // namespace
