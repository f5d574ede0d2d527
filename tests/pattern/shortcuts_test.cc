// The walk's shortcuts (greedy repetition giving back only to where the
// next item can match) against the plain walk: over random patterns and
// subjects both give the same matches, groups and budget outcomes.
#include <random>
#include <string>
#include <vector>

#include "pattern/internal/match_state.h"
#include "tests/pattern/test_support.h"

namespace {

// Everything one pattern does to one subject, as text.
template <class P, class S>
std::string outcome(const P& p, const S& subject) {
  // Builds one line: "W" or "w" for the whole-match attempt and the groups it leaves, then " |"
  // and the groups of each search hit, then " !" if the budget ran out. Two runs agree only if all
  // of these agree.
  std::string out;
  auto m = p.makeMatcherOwned(subject);
  // The groups are printed even when the whole match fails, so the positions a failed attempt
  // leaves behind are compared as well.
  out += m->matchesWhole() ? "W" : "w";
  for (int g = 0; g < m->groupCount(); ++g)
    out += " " + std::to_string(m->groupStart(g)) + "," + std::to_string(m->groupEnd(g));
  m->reset();
  while (m->findNext()) {
    out += " |";
    for (int g = 0; g < m->groupCount(); ++g)
      out += " " + std::to_string(m->groupStart(g)) + "," + std::to_string(m->groupEnd(g));
  }
  // The budget flag is read once, after all the searches.
  out += m->exceededBudget() ? " !" : "";
  return out;
}

class Shortcuts : public testing::Test {
 protected:
  // setMatchShortcuts is a global switch. A failed ASSERT in compare leaves the loop with
  // shortcuts off, and restoring the switch here keeps that from changing later tests.
  void TearDown() override { fcpattern::setMatchShortcuts(true); }

  template <class P, class S>
  void compare(const std::string& text, const std::vector<S>& subjects) {
    // The pattern text is widened character by character, so the same ASCII pieces serve both the
    // narrow and the wide engine.
    typename P::String ptext(text.begin(), text.end());
    auto p = P::compileOwned(ptext);
    // Texts that do not compile are skipped and not counted in compared_.
    if (!p) return;
    for (const S& s : subjects) {
      // The same compiled pattern runs with shortcuts on and then off, so the switch is the only
      // difference between the two outcomes.
      fcpattern::setMatchShortcuts(true);
      const std::string fast = outcome(*p, s);
      fcpattern::setMatchShortcuts(false);
      const std::string plain = outcome(*p, s);
      ASSERT_EQ(fast, plain) << text << " on \"" << std::string(s.begin(), s.end()) << "\"";
      ++compared_;
    }
  }

  int compared_ = 0;
};

TEST_F(Shortcuts, GiveTheResultsOfThePlainWalk) {
  // Pieces biased towards greedy repetitions followed by literal text and
  // group boundaries.
  const std::vector<std::string> pieces = {
      "a", "b", ",", "x", ".", ".*", ".+", "a*", "[ab]*", "\\w{1,4}", "(", ")",
      "(", ")", "|", "a?", ".*?", "b+", "[^,]*", "(?:", "(?i)", "\\b", "$", "^",
      "(?=a)", "(?>b*)", "\\1", "(?<=a)", ",.*", "x*+", "\\d+", "(a|b)*", "{1,3}"};
  // A fixed seed makes every run draw the same patterns and subjects.
  std::mt19937 random(20240612);
  std::vector<std::string> subjects;
  for (int i = 0; i < 10; ++i) {
    std::string s;
    // Each subject is 0 to 13 characters drawn from six. The digit and the capital give \d and
    // (?i) something to act on.
    for (unsigned k = random() % 14; k > 0; --k) s += "ab,x1A"[random() % 6];
    subjects.push_back(s);
  }
  // With the empty subject there are 11 subjects for each text.
  subjects.push_back("");
  std::vector<std::wstring> wide;
  for (const std::string& s : subjects) wide.emplace_back(s.begin(), s.end());
  // Random texts that fail to compile write diagnostics, and capturing standard error keeps them
  // out of the test log.
  std::string quiet = pattern_test::stderrOf([&] {
    for (int i = 0; i < 4000; ++i) {
      std::string text;
      for (unsigned k = 1 + random() % 7; k > 0; --k) text += pieces[random() % pieces.size()];
      compare<Pattern>(text, subjects);
      // The wide engine sees every fourth text, which is 1000 of the 4000.
      if (i % 4 == 0) compare<UPattern>(text, wide);
    }
  });
  // Most random texts compile; the comparison covered many of them.
  EXPECT_GT(compared_, 10000);
}

TEST_F(Shortcuts, TheComponentsPatterns) {
  const std::string adapter =
      "HBA=(.+),.*PCI ID=(\\w{1,4}),.*VID=(\\w{1,4}),.*SSID=(\\w{1,4}),"
      ".*SVID=(\\w{1,4}),.*Firmware=(.+),.*Boot Code=([\\w\\.]+).*";
  const std::vector<std::string> lines = {
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
      "Boot Code=XY5.12a2",
      "HBA=a,b, PCI ID=1, VID=2, SSID=3, SVID=4, Firmware=5,6, Boot Code=7,8",
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
      "Bootcode unavailable",
      "HBA=,PCI ID=1,VID=1,SSID=1,SVID=1,Firmware=,,PCI ID=1,VID=1,SSID=1,SVID=1,Firmware=,"};
  compare<Pattern>(adapter, lines);
  compare<Pattern>(".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*",
                   std::vector<std::string>{"version 13.0.2.0", "1.2.3", "a 1.2.3.4 b 5.6.7.8"});
  // There are 4 adapter lines plus 3 version subjects. A pattern that failed to compile would
  // leave the count short of 7.
  EXPECT_EQ(compared_, 7);
}

}  // namespace
