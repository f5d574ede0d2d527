// The compiler: the syntax tables, group numbering, alternation, inline
// flags, named references, the literal flag, the cache and node ownership.
#include <memory>
#include <set>
#include <string>

#include "pattern/internal/nodes.h"
#include "tests/pattern/test_support.h"

namespace {

using pattern_test::matchWhole;
using pattern_test::stderrOf;

// One row for checkWhole: the pattern is compiled with flags and matched against the whole
// subject. groups lists capture texts from group 1 on, with group 0 left out, so "(a|b)" on "b"
// expects {"b"}.
struct WholeCase {
  const char* pattern;
  unsigned long flags;
  const char* subject;
  bool matched;
  std::vector<std::string> groups;  // checked when matched
};

// Every case must compile, and ASSERT_TRUE stops the test at the first one that doesn't. Groups
// are compared only when both the expected and the actual result say matched, so a wrong match
// result doesn't add a second, misleading group failure.
void checkWhole(const std::vector<WholeCase>& cases) {
  for (const WholeCase& c : cases) {
    auto r = matchWhole(c.pattern, c.subject, c.flags);
    ASSERT_TRUE(r.compiled) << c.pattern;
    EXPECT_EQ(r.matched, c.matched) << c.pattern << " on \"" << c.subject << "\"";
    if (c.matched && r.matched) {
      EXPECT_EQ(r.groups, c.groups) << c.pattern;
    }
  }
}

// groupCount includes group 0, so "a|b" counts 1 and "x(a)|(b)" counts 3. Look-arounds, atomic
// groups and a bare "(?i)" add to neither count, while "(?i:a)" and "(?:c)" each count as
// non-capturing, giving 2 for the last row but one.
TEST(Compiler, GroupNumbering) {
  struct Case {
    const char* pattern;
    int groupCount;
    int nonCapturing;
  } cases[] = {
      {"a|b", 1, 0},       {"x(a)|(b)", 3, 0},  {"(?:a)(b)", 2, 1},
      {"(?=a)(?!b)a", 1, 0}, {"(?>a)(?i)a", 1, 0}, {"(?i:a)((b)(?:c))", 3, 2},
      {"(a|b|c)", 2, 0},   {"(?<=a)b", 1, 0},
  };
  for (const Case& c : cases) {
    auto p = Pattern::compileOwned(c.pattern);
    ASSERT_NE(p, nullptr) << c.pattern;
    EXPECT_EQ(p->groupCount(), c.groupCount) << c.pattern;
    EXPECT_EQ(p->nonCapturingCount(), c.nonCapturing) << c.pattern;
  }
}

// A group that took no part reads as "", as group 1 does for "x(a)|(b)" on "b". In "((a)|(b))+" on
// "ab", groups 1 and 3 hold the last iteration's "b", while group 2 keeps the "a" from the first
// iteration.
TEST(Compiler, GroupsAndAlternation) {
  checkWhole({
      {"(a|b)", 0, "b", true, {"b"}},
      {"x(a)|(b)", 0, "b", true, {"", "b"}},
      {"x(a)|(b)", 0, "xa", true, {"a", ""}},
      {"(?:a)(b)", 0, "ab", true, {"b"}},
      // A nested alternation leads to the end node from every branch.
      {"x|a|ab", 0, "ab", true, {}},
      {"x|a|ab", 0, "a", true, {}},
      {"(a|b)|ab", 0, "ab", true, {""}},
      {"(x|a|ab)c", 0, "abc", true, {"ab"}},
      {"a|b|c|d", 0, "d", true, {}},
      {"a(|b)c", 0, "ac", true, {""}},
      {"a(|b)c", 0, "abc", true, {"b"}},
      {"a|", 0, "", true, {}},
      {"((a)|(b))+", 0, "ab", true, {"b", "a", "b"}},
  });
}

// A maximum below the minimum, as in "a{2,1}", accepts exactly two. "a{}" accepts only the empty
// string, "{,2}" means zero to two and "{,}" has no bound. "a{1,3}+a" fails on "aaa" because the
// possessive repeat keeps all three a's, while "{1,2}+" leaves one a for the final "a".
TEST(Compiler, Quantifiers) {
  checkWhole({
      {"a{2,1}", 0, "aa", true, {}},
      {"a{2,1}", 0, "a", false, {}},
      {"a{2,1}", 0, "aaa", false, {}},
      {"a{}", 0, "", true, {}},
      {"a{}b", 0, "ab", false, {}},
      {"a{2}", 0, "aa", true, {}},
      {"a{2,}", 0, "aaaa", true, {}},
      {"a{,2}", 0, "aa", true, {}},
      {"a{,2}", 0, "aaa", false, {}},
      {"a{,}", 0, "aaa", true, {}},
      {"a{1,3}?b", 0, "aab", true, {}},
      {"a{1,3}+a", 0, "aaa", false, {}},
      {"a{1,2}+a", 0, "aaa", true, {}},
      {"(ab){2}", 0, "abab", true, {"ab"}},
      {"(ab){2}", 0, "ab", false, {}},
      {"a{2147483647}", 0, "a", false, {}},
      {"\\Qa.b\\E+", 0, "a.ba.b", true, {}},
      {"\\Qa.b\\E+", 0, "a.bacb", false, {}},
      {"^*a", 0, "a", true, {}},
  });
}

// "(?i)" applies from its position to the end of the enclosing group; "(?i:...)" applies inside
// its own parentheses only. By default "." matches neither "\n" nor "\r". "(?s)" admits "\n",
// "(?d)" admits "\r" but still not "\n", and in "(?sd-s)" the later "-s" cancels the "s" given
// just before it.
TEST(Compiler, InlineFlagsAndScoping) {
  checkWhole({
      {"(?i)abc", 0, "ABC", true, {}},
      {"(?i:a)b", 0, "Ab", true, {}},
      {"(?i:a)b", 0, "AB", false, {}},
      {"a(?-i)b", PATTERN_IGNORE_CASE, "Ab", true, {}},
      {"a(?-i)b", PATTERN_IGNORE_CASE, "AB", false, {}},
      // "(?-i)" reaches to the end of its group only.
      {"(?i)(a(?-i)b)c", 0, "AbC", true, {"Ab"}},
      {"(?i)(a(?-i)b)c", 0, "ABC", false, {}},
      {"(?s).", 0, "\n", true, {}},
      {".", 0, "\n", false, {}},
      {".", 0, "\r", false, {}},
      {"(?d).", 0, "\r", true, {}},
      {"(?d).", 0, "\n", false, {}},
      {"(?sd-s).", 0, "\n", false, {}},
      {"(?m)a$\\n^b", 0, "a\nb", true, {}},
      {"a$\\n^b", 0, "a\nb", false, {}},
      {"(?i)[a-c]x", 0, "BX", true, {}},
  });
}

TEST(Compiler, EndOfInputAndEscapes) {
  using pattern_test::findFirst;
  // findFirst yields the (start, end) of the first match, or (-1, -1) when there is none. Without
  // multiline mode, "$" does not match before a final "\n"; "\\Z" does and "\\z" does not.
  EXPECT_EQ(findFirst("abc$", "abc\n"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("abc\\Z", "abc\n"), std::make_pair(0, 3));
  EXPECT_EQ(findFirst("abc\\z", "abc\n"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("\\Aa", "aa"), std::make_pair(0, 1));
  // "\\A" holds only at position 0, so "b\\A" can never match.
  EXPECT_EQ(findFirst("b\\A", "ab"), std::make_pair(-1, -1));
  checkWhole({
      {"\\.\\*\\\\", 0, ".*\\", true, {}},
      {"a\\tb\\nc", 0, "a\tb\nc", true, {}},
      {"\\x41", PATTERN_IGNORE_CASE, "a", false, {}},  // one escaped char stays exact
      {"\\d+", PATTERN_IGNORE_CASE, "42", true, {}},
  });
}

// References compare case-sensitively even under PATTERN_IGNORE_CASE. A reference to a group that
// took no part matches the empty string. "(a*)\\1" on "aaaa" has to backtrack group 1 from four
// a's down to "aa".
TEST(Compiler, BackReferences) {
  checkWhole({
      {"(a)\\1", 0, "aa", true, {"a"}},
      {"(a)\\1", 0, "aA", false, {}},
      {"(a)\\1", PATTERN_IGNORE_CASE, "aA", false, {}},
      {"(a)?\\1b", 0, "b", true, {""}},
      {"(a*)\\1", 0, "aaaa", true, {"aa"}},
      // "\\12" reads as reference 12 with fewer groups; a group the pattern
      // does not have never took part and matches the empty string.
      {"(a)\\12", 0, "a", true, {"a"}},
      {"(a)\\9", 0, "a", true, {"a"}},
      // With enough groups a third digit is read.
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)\\12", 0, "abcdefghijkll", true,
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
  });
}

// Under PATTERN_LITERAL the whole text is plain characters, so "(" opens no group and groupCount
// stays 1, for group 0 alone. The search in "xa.b(y" finds it at offsets 1 to 5.
TEST(Compiler, LiteralFlag) {
  auto p = Pattern::compileOwned("a.b(", PATTERN_LITERAL);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->groupCount(), 1);
  auto m = p->makeMatcherOwned("xa.b(y");
  ASSERT_TRUE(m->findFirst());
  EXPECT_EQ(m->groupStart(0), 1);
  EXPECT_EQ(m->groupEnd(0), 5);
  EXPECT_EQ(m->groupText(0), "a.b(");
  EXPECT_FALSE(Pattern::matchesText("a.b", "axb", PATTERN_LITERAL));
  EXPECT_TRUE(Pattern::matchesText("a.b", "a.b", PATTERN_LITERAL));

  // The literal and ignore-case flags combine: "AB" is found as "ab" at offsets 2 to 4.
  auto ci = Pattern::compileOwned("AB", PATTERN_IGNORE_CASE | PATTERN_LITERAL);
  auto cm = ci->makeMatcherOwned("xxab");
  ASSERT_TRUE(cm->findFirst());
  EXPECT_EQ(cm->groupStart(0), 2);
  EXPECT_EQ(cm->groupEnd(0), 4);
}

TEST(Compiler, LookAroundAndAtomicGroups) {
  using pattern_test::findFirst;
  // A look-ahead consumes nothing, so "a(?=b)" on "ab" ends at 1. In "abac" the negative
  // look-ahead rejects the a at 0, and the search moves on to the a at 2.
  EXPECT_EQ(findFirst("a(?=b)", "ab"), std::make_pair(0, 1));
  EXPECT_EQ(findFirst("a(?!b)", "ab"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("a(?!b)", "abac"), std::make_pair(2, 3));
  EXPECT_EQ(findFirst("(?<=x)y", "xy"), std::make_pair(1, 2));
  EXPECT_EQ(findFirst("(?<=x)y", "zy"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("(?<!x)y", "xy"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("(?<!x)y", "y"), std::make_pair(0, 1));
  EXPECT_EQ(findFirst("(?<=a\\)b)c", "a)bc"), std::make_pair(3, 4));
  // Look-behind text is plain text, not a pattern.
  EXPECT_EQ(findFirst("(?<=a.)c", "abc"), std::make_pair(-1, -1));
  EXPECT_EQ(findFirst("(?<=a.)c", "a.c"), std::make_pair(2, 3));
  // An atomic group keeps its first success. "(?>a*)" keeps every a and leaves none for the final
  // "a". "(?>a|ab)" commits to "a", so "abc" fails at the "b". An empty atomic group is accepted.
  checkWhole({
      {"(?>a*)a", 0, "aaa", false, {}},
      {"(?>a|ab)c", 0, "abc", false, {}},
      {"(?>a|ab)c", 0, "ac", true, {}},
      {"(?>)a", 0, "a", true, {}},
  });
}

TEST(Compiler, NamedReferences) {
  // Named definitions are global to the Pattern class and persist across tests, so this test
  // clears them at the end.
  ASSERT_TRUE(Pattern::defineNamedPattern("word", "[a-z]+", 0));
  ASSERT_TRUE(Pattern::defineNamedPattern("num", "(\\d+)", 0));
  ASSERT_TRUE(Pattern::defineNamedPattern("xy", "x|y", 0));
  ASSERT_TRUE(Pattern::defineNamedPattern("ci", "ab", PATTERN_IGNORE_CASE));
  // A definition that doesn't compile is refused with false and writes its syntax report to
  // standard error.
  std::string errors = stderrOf(
      [] { EXPECT_FALSE(Pattern::defineNamedPattern("bad", "a(", 0)); });
  EXPECT_FALSE(errors.empty());
  checkWhole({
      {"{word}-{word}", 0, "ab-cd", true, {}},
      {"{word}-{word}", 0, "ab-", false, {}},
      // The inserted pattern's groups are numbered on from the enclosing
      // pattern's.
      {"(a){num}(b)", 0, "a12b", true, {"a", "12", "b"}},
      // A quantifier repeats the inserted sequence like "(?:...)".
      {"{xy}{2}", 0, "xy", true, {}},
      {"{xy}{2}", 0, "x", false, {}},
      {"{xy}+z", 0, "xyxz", true, {}},
      {"a{xy}*", 0, "ayx", true, {}},
      // The stored flags apply inside the reference only.
      {"{ci}c", 0, "ABc", true, {}},
      {"{ci}c", 0, "ABC", false, {}},
  });
  // A redefinition replaces the earlier one.
  ASSERT_TRUE(Pattern::defineNamedPattern("xy", "z", 0));
  EXPECT_TRUE(Pattern::matchesText("{xy}", "z"));
  Pattern::clearNamedPatterns();
  // Once the names are cleared, "{xy}" no longer resolves and is an ordinary syntax error. The
  // caret sits three columns in, under the closing brace.
  std::string report = stderrOf([] { EXPECT_FALSE(Pattern::matchesText("{xy}", "z")); });
  EXPECT_EQ(report, "{xy}\n   ^\nSyntax Error near here. Possible unescaped meta character.\n");
}

// After the redefinition, "aa" refers to "bb" and "bb" to "aa". Compiling must end with a syntax
// error and a null result rather than expand without end. The names are cleared afterwards so the
// cycle doesn't reach later tests.
TEST(Compiler, NamedReferencesCannotRecurseForever) {
  ASSERT_TRUE(Pattern::defineNamedPattern("aa", "x", 0));
  ASSERT_TRUE(Pattern::defineNamedPattern("bb", "{aa}", 0));
  ASSERT_TRUE(Pattern::defineNamedPattern("aa", "{bb}", 0));  // now a cycle
  std::string errors;
  Pattern* p = nullptr;
  errors = stderrOf([&] { p = Pattern::compile("{aa}"); });
  EXPECT_EQ(p, nullptr);
  EXPECT_NE(errors.find("Syntax Error near here."), std::string::npos);
  Pattern::clearNamedPatterns();
}

TEST(Compiler, PatternCache) {
  // The cache is keyed by the text alone. The second lookup, with PATTERN_IGNORE_CASE, returns the
  // same object a, compiled with the first call's flags.
  Pattern* a = Pattern::cachedPattern("c+d", 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Pattern::cachedPattern("c+d", PATTERN_IGNORE_CASE), a);
  EXPECT_TRUE(a->matches("ccd"));
  std::string errors;
  errors = stderrOf([] { EXPECT_EQ(Pattern::cachedPattern("c(", 0), nullptr); });
  EXPECT_FALSE(errors.empty());
  // A text that did not compile is remembered and not compiled again.
  errors = stderrOf([] { EXPECT_EQ(Pattern::cachedPattern("c(", 0), nullptr); });
  EXPECT_TRUE(errors.empty());
  // After clearing, "c+d" is compiled afresh, this time with the ignore-case flag, so b matches
  // "CD". a isn't used after the clear.
  Pattern::clearPatternCache();
  Pattern* b = Pattern::cachedPattern("c+d", PATTERN_IGNORE_CASE);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->matches("CD"));
  // The wide engine keeps a cache of its own, and it is cleared separately.
  UPattern* w = UPattern::cachedPattern(L"c+d", 0);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->matches(L"cd"));
  Pattern::clearPatternCache();
  UPattern::clearPatternCache();
}

// Every node the graph reaches was registered with the pattern, which
// deletes them all (the sanitizer build checks that nothing leaks, also
// for patterns that fail to compile).
TEST(Compiler, PatternOwnsEveryNode) {
  // The texts cover alternation, nested and lazy loops, look-arounds, a possessive class repeat
  // with a reference, quoted text with an inline flag, and a possessive loop over an alternation.
  const char* patterns[] = {
      "a", "(a|b)*c", "x|a|ab", "(?:a(b)?)+?", "(?=a)(?<=b)(?>c*)",
      "[a-z]{2,3}+\\1", "\\Qx\\E*(?i)y", "((a)|b)*+",
  };
  for (const char* text : patterns) {
    auto p = Pattern::compileOwned(text);
    ASSERT_NE(p, nullptr) << text;
    std::set<NFANode*> reachable;
    // Each node the graph reaches from the head is gathered into the set. The test then checks
    // that every one of them is in the pattern's own node list.
    const_cast<NFANode*>(p->head())->collectNodes(reachable);
    std::set<NFANode*> registered(p->nodes().begin(), p->nodes().end());
    for (NFANode* n : reachable) EXPECT_EQ(registered.count(n), 1u) << text;
  }
  // The bad patterns' syntax reports are captured here so that they don't clutter the test output.
  stderrOf([] {
    for (const char* bad : {"(a|b", "a**", "[a-", "(?<=x", "((a)(b)"})
      EXPECT_EQ(Pattern::compile(bad), nullptr) << bad;
  });
}

}  // namespace
