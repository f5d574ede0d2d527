// Budgets and the explicit backtracking stack: subjects come from vendor
// tools the system does not control, so a match has bounded work and
// stack memory and ends as "no match" past them, while long subjects that
// do match (group loops, alternation repeated per character) match with
// little C stack; repetition of one item is scanned iteratively and gives
// the results of the step-by-step group loop.
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pattern/internal/nodes.h"
#include "tests/pattern/test_support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// "About a second"; the sanitizer build runs several times slower.
const double kSecondBudget = kSanitized ? 8.0 : 1.0;

const char kAdapterPattern[] =
    "HBA=(.+),.*PCI ID=(\\w{1,4}),.*VID=(\\w{1,4}),.*SSID=(\\w{1,4}),"
    ".*SVID=(\\w{1,4}),.*Firmware=(.+),.*Boot Code=([\\w\\.]+).*";
const char kAdapterTail[] =
    ", PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
    "Boot Code=XY5.12a2";

// Processor time of the calling thread: what the engine spends, whatever
// else the machine runs (a loaded CI machine must not fail a time bound).
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double secondsOf(const std::function<void()>& f) {
  const double start = threadSeconds();
  f();
  return threadSeconds() - start;
}

using pattern_test::kSmallStack;
using pattern_test::onSmallStack;

TEST(Budget, MebibyteModelTextInAnAdapterLine) {
  std::string model;
  while (model.size() < (1u << 20)) model += "LPe12002 rev.B ";
  const std::string line = "HBA=" + model + kAdapterTail;
  auto p = Pattern::compileOwned(kAdapterPattern, PATTERN_DOT_ALL);
  auto m = p->makeMatcherOwned(line);
  bool matched = false;
  onSmallStack(kSmallStack, [&] { matched = m->matchesWhole(); });
  ASSERT_TRUE(matched);
  std::vector<std::string> groups = m->groupTexts(false);
  ASSERT_EQ(groups.size(), 7u);
  EXPECT_TRUE(groups[0] == model);
  EXPECT_EQ(std::vector<std::string>(groups.begin() + 1, groups.end()),
            (std::vector<std::string>{"F100", "10DF", "F100", "10DF",
                                      "XY2.01A12", "XY5.12a2"}));
}

TEST(Budget, AdversarialAdapterLineEndsAsNoMatchWithinASecond) {
  // Every comma is a candidate end for several greedy groups and nothing
  // can complete the match: unbounded, the backtracking would run for
  // hours.
  std::string line = "HBA=";
  for (int i = 0; i < 200; ++i) line += ",PCI ID=1,VID=1,SSID=1,SVID=1,Firmware=,";
  auto p = Pattern::compileOwned(kAdapterPattern, PATTERN_DOT_ALL);
  auto m = p->makeMatcherOwned(line);
  bool matched = true;
  double seconds = secondsOf([&] { matched = m->matchesWhole(); });
  EXPECT_FALSE(matched);
  EXPECT_TRUE(m->exceededBudget());
  EXPECT_LT(seconds, kSecondBudget);
  EXPECT_EQ(m->groupText(1), "");
  // The matcher stays usable.
  m->setSubject(std::string("HBA=x") + kAdapterTail);
  EXPECT_TRUE(m->matchesWhole());
  EXPECT_FALSE(m->exceededBudget());
}

TEST(Budget, RepetitionOfOneItemCostsNoStackPerCharacter) {
  const std::string huge(16 << 20, 'a');
  const std::string big(1 << 20, 'a');
  struct Case {
    const char* pattern;
    const std::string& subject;
    bool matched;
  } cases[] = {
      {".*", huge, true},
      {"[a-c]*+", huge, true},
      {"a+?", big, true},
      {"\\w{1,2147483647}", big, true},
      {"(\\w+)", big, true},
      {"\\Qaa\\E*", big, true},
      {"(a)\\1*", big, true},
      {"a*b", big, false},
  };
  onSmallStack(kSmallStack, [&] {
    for (const Case& c : cases) {
      auto p = Pattern::compileOwned(c.pattern);
      auto m = p->makeMatcherOwned(c.subject);
      double seconds = 0;
      bool matched = false;
      seconds = secondsOf([&] { matched = m->matchesWhole(); });
      EXPECT_EQ(matched, c.matched) << c.pattern;
      EXPECT_FALSE(m->exceededBudget()) << c.pattern;
      EXPECT_LT(seconds, kSecondBudget) << c.pattern;
    }
  });
}

// Group loops and alternations repeated once per character keep their
// state on the heap, not on the C stack: on a thread with a 256 KiB stack
// they match mebibyte subjects, with the groups of the last iteration.
TEST(Budget, LongSubjectsThroughGroupLoopsMatchOnASmallStack) {
  // The unoptimised sanitizer build takes an eighth of the length.
  const size_t kMiB = kSanitized ? size_t{1} << 17 : size_t{1} << 20;
  auto repeat = [&](const std::string& piece, const std::string& tail) {
    std::string out;
    while (out.size() < kMiB) out += piece;
    return out + tail;
  };
  const std::string as = repeat("a", "c");
  const std::string pairs = repeat("ab", "");
  const std::string ab = repeat("ab", "x");
  struct Case {
    const char* pattern;
    std::string subject;
    bool matched;
    std::vector<std::string> groups;  // groups 1.. after a match
  } cases[] = {
      {"(a|b)*c", as, true, {"a"}},
      {"((a)|b)*c", as, true, {"a", "a"}},
      {"(?:ab|cd)*x", ab, true, {}},
      {"(\\w|-)+", repeat("a-", ""), true, {"-"}},
      {"(x|y|z)*", repeat("xyz", ""), true, {"z"}},
      {"(ab)*", pairs, true, {"ab"}},
      {"(a|b)*?c", as, true, {"a"}},              // lazy loop
      {"(a|b)*+c", as, true, {"a"}},              // possessive loop
      {"(?:a|b)*+a", repeat("a", ""), false, {}}, // gives nothing back
      {"(?:(a)\\1)*", repeat("aa", ""), true, {"a"}},  // back-reference
      {"(a)(?:\\1|b)*c", as, true, {"a"}},
      {"(?:(?=a)a|b)*c", as, true, {}},           // look-ahead per iteration
      {"(?:(?>a)|b)*c", as, true, {}},            // atomic group per iteration
      {"(a|b)*d", as, false, {}},
  };
  onSmallStack(256 << 10, [&] {
    for (const Case& c : cases) {
      auto p = Pattern::compileOwned(c.pattern);
      ASSERT_NE(p, nullptr) << c.pattern;
      auto m = p->makeMatcherOwned(c.subject);
      bool matched = false;
      const double seconds = secondsOf([&] { matched = m->matchesWhole(); });
      EXPECT_EQ(matched, c.matched) << c.pattern;
      EXPECT_FALSE(m->exceededBudget()) << c.pattern;
      EXPECT_LT(seconds, kSecondBudget) << c.pattern;
      if (matched) {
        EXPECT_EQ(m->groupTexts(false), c.groups) << c.pattern;
        ASSERT_TRUE(m->findFirst()) << c.pattern;
        EXPECT_EQ(m->groupStart(0), 0) << c.pattern;
        EXPECT_EQ(m->groupEnd(0), static_cast<int>(c.subject.size())) << c.pattern;
      }
    }
    // Where the groups lie, narrow and wide.
    auto p = Pattern::compileOwned("(a|b)*c");
    auto m = p->makeMatcherOwned(as);
    ASSERT_TRUE(m->matchesWhole());
    EXPECT_EQ(m->groupStart(1), static_cast<int>(as.size()) - 2);
    EXPECT_EQ(m->groupEnd(1), static_cast<int>(as.size()) - 1);
    auto u = UPattern::compileOwned(L"(a|b)*c");
    auto um = u->makeMatcherOwned(std::wstring(as.begin(), as.end()));
    ASSERT_TRUE(um->matchesWhole());
    EXPECT_EQ(um->groupStart(1), static_cast<int>(as.size()) - 2);
    EXPECT_EQ(um->groupText(1), L"a");
    // A long chain of optional items in the pattern.
    std::string chain;
    for (int i = 0; i < 30000; ++i) chain += "a?";
    auto q = Pattern::compileOwned(chain);
    auto n = q->makeMatcherOwned(std::string(30000, 'a'));
    EXPECT_TRUE(n->matchesWhole());
    EXPECT_FALSE(n->exceededBudget());
  });
}

// The 3,000-character case that used to hit the old nesting limit, in
// search mode too.
TEST(Budget, GroupLoopOverAFewThousandCharacters) {
  const std::string subject = std::string(3000, 'a') + "c";
  auto p = Pattern::compileOwned("(a|b)*c");
  auto m = p->makeMatcherOwned(subject);
  ASSERT_TRUE(m->findFirst());
  EXPECT_EQ(m->groupStart(0), 0);
  EXPECT_EQ(m->groupEnd(0), 3001);
  EXPECT_EQ(m->groupStart(1), 2999);
  EXPECT_EQ(m->groupEnd(1), 3000);
}

// Past the stack's memory budget a search ends as "no match" with the
// budget flagged, and the matcher stays usable.
TEST(Budget, StackMemoryBudgetEndsAsNoMatch) {
  // A few frames per character: 32 Mi characters need far more than the
  // budget, long before the work budget runs out.
  const std::string subject(32u << 20, 'a');
  auto p = Pattern::compileOwned("(a|b)*");
  auto m = p->makeMatcherOwned(subject);
  EXPECT_FALSE(m->matchesWhole());
  EXPECT_TRUE(m->exceededBudget());
  EXPECT_EQ(m->groupText(1), "");
  m->setSubject("abab");
  EXPECT_TRUE(m->matchesWhole());
  EXPECT_EQ(m->groupText(1), "b");
}

// Nested repetition over a subject that cannot match ends within the work
// budget in milliseconds.
TEST(Budget, ExplosiveBacktrackingEndsQuickly) {
  const std::string subject = std::string(40, 'a') + "!";
  for (const char* text : {"(a|a)*b", "(?:a|aa)*b", "(a+)+b", "(?:(a|a)*)*c"}) {
    auto p = Pattern::compileOwned(text);
    auto m = p->makeMatcherOwned(subject);
    bool matched = true;
    const double seconds = secondsOf([&] { matched = m->matchesWhole(); });
    EXPECT_FALSE(matched) << text;
    EXPECT_LT(seconds, kSanitized ? 2.0 : 0.25) << text;
  }
}

TEST(Budget, LongPatterns) {
  onSmallStack(kSmallStack, [&] {
    // Characters and classes are stepped over in a loop, whatever their
    // number.
    std::string text;
    std::string subject;
    while (text.size() < (64u << 10)) {
      text += "ab[cd].";
      subject += "abdx";
    }
    auto p = Pattern::compileOwned(text);
    ASSERT_NE(p, nullptr);
    auto m = p->makeMatcherOwned(subject);
    EXPECT_TRUE(m->matchesWhole());
    ASSERT_TRUE(m->findFirst());
    EXPECT_EQ(m->groupEnd(0), static_cast<int>(subject.size()));
    // Groups record their positions on the heap stack; a long run of them
    // matches.
    std::string groups;
    while (groups.size() < (64u << 10)) groups += "(a)";
    auto g = Pattern::compileOwned(groups);
    ASSERT_NE(g, nullptr);
    auto gm = g->makeMatcherOwned(std::string(groups.size() / 3, 'a'));
    EXPECT_TRUE(gm->matchesWhole());
    EXPECT_FALSE(gm->exceededBudget());
    EXPECT_EQ(gm->groupText(g->groupCount() - 1), "a");
    // Every nested reference of the dump and the node walk is bounded too.
    pattern_test::stdoutOf([&] { p->dump(); });
    std::set<NFANode*> nodes;
    const_cast<NFANode*>(p->head())->collectNodes(nodes);
    EXPECT_EQ(nodes.size(), p->nodes().size());
  });
}

TEST(Budget, SixtyFourKibibytePatternsCompileQuickly) {
  auto repeat = [](const std::string& piece) {
    std::string out;
    while (out.size() < (64u << 10)) out += piece;
    return out;
  };
  const std::string texts[] = {
      repeat("a{1}"),          repeat("(?:a|b)"),   repeat("(a)"),
      repeat("[^a]"),          repeat("\\Qab\\E"),  "[" + repeat("a-z") + "]",
      "[a-z" + repeat("&&[a-z]") + "]",             repeat("a{1,2}b{,}"),
  };
  for (const std::string& text : texts) {
    std::unique_ptr<Pattern> p;
    EXPECT_LT(secondsOf([&] { p = Pattern::compileOwned(text); }), kSecondBudget)
        << text.substr(0, 20);
    ASSERT_NE(p, nullptr) << text.substr(0, 20);
    auto m = p->makeMatcherOwned("abab");
    EXPECT_LT(secondsOf([&] { m->matchesWhole(); }), kSecondBudget)
        << text.substr(0, 20);
    EXPECT_LT(secondsOf([&] { m->findFirst(); }), kSecondBudget)
        << text.substr(0, 20);
  }
  std::wstring wide = L"[";
  while (wide.size() < (64u << 10)) wide += L"\\x0100-\\x022b";
  wide += L"]";
  double seconds = secondsOf([&] {
    auto p = UPattern::compileOwned(wide);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->matches(L"\x0200"));
  });
  EXPECT_LT(seconds, kSecondBudget);
}

// Pseudo-random patterns over the syntax's characters: compiling and
// matching never crashes (the sanitizer build checks memory use too).
TEST(Budget, ArbitraryPatternTextIsHandled) {
  const std::string alphabet = "ab()[]{}|*+?.^$\\-&,:=!<>iQEdwsbBpPx0129{}L";
  std::mt19937 random(20240611);
  std::string errors = pattern_test::stderrOf([&] {
    for (int i = 0; i < 3000; ++i) {
      std::string text;
      const int length = static_cast<int>(random() % 24);
      for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
      for (unsigned long flags : {0UL, PATTERN_IGNORE_CASE | PATTERN_MULTILINE}) {
        auto p = Pattern::compileOwned(text, flags);
        if (!p) continue;
        auto m = p->makeMatcherOwned("ab(a)b{}|ba\n");
        m->matchesWhole();
        while (m->findNext()) {
        }
        m->groupTexts(true);
        p->split("aab,ba", true, 0);
        p->replace("abab", "<\\1\\0>");
        pattern_test::stdoutOf([&] { p->dump(); });
      }
    }
  });
  SUCCEED() << errors.size() << " bytes of syntax-error reports";
}

// The iterative scan of "X{m,n}" against the nested calls of the group loop
// "(?:X){m,n}", which repeats the same item one iteration per call.
TEST(Budget, IterativeRepetitionMatchesTheStepByStepResults) {
  const char* items[] = {"a", "b", ".", "[ab]", "\\Qab\\E", "\\Qba\\E"};
  const char* bounds[] = {"*", "+", "?", "{2}", "{1,3}", "{0,2}", "{3,1}", "{,}"};
  const char* kinds[] = {"", "?", "+"};
  std::vector<std::string> pieces;
  std::vector<std::string> loops;
  for (const char* item : items)
    for (const char* bound : bounds)
      for (const char* kind : kinds) {
        pieces.push_back(std::string(item) + bound + kind);
        loops.push_back(std::string("(?:") + item + ")" + bound + kind);
      }
  std::mt19937 random(7);
  std::vector<std::string> subjects;
  for (int i = 0; i < 12; ++i) {
    std::string s;
    for (unsigned k = random() % 7; k > 0; --k) s += "ab"[random() % 2];
    subjects.push_back(s);
  }
  int compared = 0;
  for (int i = 0; i < 1500; ++i) {
    const size_t x = random() % pieces.size();
    const size_t y = random() % pieces.size();
    const std::string suffix = random() % 2 ? "" : "b";
    const std::string iterative = pieces[x] + "(" + pieces[y] + ")" + suffix;
    const std::string stepwise = loops[x] + "(" + loops[y] + ")" + suffix;
    auto p = Pattern::compileOwned(iterative);
    auto q = Pattern::compileOwned(stepwise);
    ASSERT_TRUE(p && q) << iterative;
    for (const std::string& s : subjects) {
      auto m = p->makeMatcherOwned(s);
      auto n = q->makeMatcherOwned(s);
      ASSERT_EQ(m->matchesWhole(), n->matchesWhole()) << iterative << " on " << s;
      ASSERT_EQ(m->groupText(1), n->groupText(1)) << iterative << " on " << s;
      ASSERT_EQ(m->findFirst(), n->findFirst()) << iterative << " on " << s;
      ASSERT_EQ(m->groupStart(0), n->groupStart(0)) << iterative << " on " << s;
      ASSERT_EQ(m->groupEnd(0), n->groupEnd(0)) << iterative << " on " << s;
      ASSERT_EQ(m->groupStart(1), n->groupStart(1)) << iterative << " on " << s;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 1500 * 12);
}

}  // namespace
