// Matcher: applies one compiled pattern to one subject and records where
// the whole match and each group lie.
//
// Offers the whole match, the search for successive matches and the texts
// of the groups; the node graph reads and writes the match state through
// the "node interface" section. Covered by tests/pattern/matcher_test.cc
// and tests/pattern/budget_test.cc.
//
// Budgets. Subjects come from vendor tools the system does not control, so
// one search (matchesWhole, findFirst or one findNext) is bounded:
//   - depth: at most kMaxDepth nested node calls. Only nodes that act after
//     their continuation (group heads and tails, alternation, repetition,
//     group loops, look-ahead, start and end) nest; runs of characters,
//     classes, literal text and assertions are stepped over in a loop, and
//     repetition of one item is scanned iteratively. At this depth the
//     stack holds under 1 MiB, and about 2 MiB with AddressSanitizer's
//     larger frames.
//   - work: at most kBaseSteps + kStepsPerChar steps per subject
//     character, and never more than kMaxSteps, counting each node visited,
//     each character scanned by a repetition and, between start positions,
//     one step per eight groups reset. Ordinary work is linear or close to
//     it in the subject's length and stays far below; backtracking that
//     explodes on a short line ends within milliseconds, and no search
//     takes more than about 0.7 s on a current x86-64 core (a 16 MiB
//     subject can still be searched position by position).
// A search that would exceed either budget ends as "no match" (false, and
// the groups read as not taking part); exceededBudget() tells that case
// apart. The operations that repeat searches (findAllTexts, split, replace
// and the like) apply the budgets to each search.
#ifndef PATTERN_MATCHER_H_
#define PATTERN_MATCHER_H_

#include <climits>
#include <string>
#include <vector>

#include "pattern/node_names.h"

namespace fcpattern {

template <class CharT>
class BasicPattern;

template <class CharT>
class BasicMatcher {
 public:
  using String = std::basic_string<CharT>;
  using Pattern = BasicPattern<CharT>;
  using NodeType = Node<CharT>;

  static constexpr int kMaxDepth = 6000;
  static constexpr long long kBaseSteps = 1000000;
  static constexpr long long kStepsPerChar = 64;
  static constexpr long long kMaxSteps = 100000000;

  // Prefer Pattern::makeMatcher. The matcher keeps its own copy of the
  // subject and must not outlive the pattern.
  BasicMatcher(const Pattern* pattern, const String& subject);
  BasicMatcher(const BasicMatcher&) = delete;
  BasicMatcher& operator=(const BasicMatcher&) = delete;

  // True when the whole subject, from its start to its end, matches.
  bool matchesWhole();
  // Searches from the start of the subject.
  bool findFirst();
  // The next match after the previous one (findFirst when none was found
  // since the last reset). After an empty match the search resumes one
  // character later; no match is found at or after the end once a match
  // has been found, and after a failed search findNext keeps failing until
  // reset() or setSubject().
  bool findNext();

  // Start and end of group i, or -1 (also for i outside the groups).
  int groupStart(int i) const;
  int groupEnd(int i) const;
  // Text of group i; "" for a group outside 0..groupCount()-1 or one that
  // did not take part.
  String groupText(int i) const;
  // Groups 1.. (0.. when includeWholeMatch) in order.
  std::vector<String> groupTexts(bool includeWholeMatch) const;
  // Resets, then the text of every match found by repeated findNext.
  std::vector<String> findAllTexts();
  // `text` with every "\\" followed by digits replaced by that group's
  // text; "\\" and another character gives that character; a final "\\"
  // stays.
  String expandReferences(const String& text) const;

  void setSubject(const String& text);
  void reset();

  const String& subject() const { return subject_; }
  // Capturing groups, group 0 included.
  int groupCount() const { return groupCount_; }
  // Whether the latest search ended because it hit a budget.
  bool exceededBudget() const { return exhausted_; }

  // --- Node interface: the match state the nodes read and write ---
  // Group g is a capturing group (0 .. groupCount-1) or, negative, a
  // non-capturing one.
  int& start(int g) { return starts_[g + nonCapturing_]; }
  int& end(int g) { return ends_[g + nonCapturing_]; }
  int& loopCount(int g) { return loopCounts_[g + nonCapturing_]; }
  int& loopStart(int g) { return loopStarts_[g + nonCapturing_]; }
  int& loopMark(int g) { return loopMarks_[g + nonCapturing_]; }
  bool wholeMode() const { return wholeMode_; }
  int searchStart() const { return searchStart_; }
  // Clears the capturing groups and the loop counters between the start
  // positions of one search.
  void resetGroups();
  // Saves and puts back the positions of capturing groups [from, to), for
  // nodes whose inner sequence can succeed while the node fails.
  void saveCaptures(int from, int to, std::vector<int>& saved);
  void restoreCaptures(int from, int to, const std::vector<int>& saved);
  // Matches node n and everything after it at p: the end position, or -1.
  // Steps over simple nodes in a loop; nests only for the others.
  int run(const NodeType* n, int p);
  // Charges `steps` units of work; false once the budget is spent.
  bool charge(long long steps) {
    steps_ += steps;
    if (steps_ > stepBudget_) exhausted_ = true;
    return !exhausted_;
  }
  bool exhausted() const { return exhausted_; }

 private:
  // Runs the pattern from p with fresh budgets.
  int runTop(int p);
  static void fill(int* v, size_t n, int value);

  const Pattern* pattern_;
  String subject_;
  int groupCount_;
  int nonCapturing_;
  // Indexed from -nonCapturing_ to groupCount_-1 (offset by nonCapturing_).
  // The five arrays lie side by side in one block: the inline one when
  // the pattern has at most kInlineGroups groups, which spares small
  // patterns any allocation, else a vector.
  static constexpr size_t kInlineGroups = 8;
  int inline_[5 * kInlineGroups];
  std::vector<int> heap_;
  size_t slots_;  // groups of either kind
  int* starts_;
  int* ends_;
  int* loopCounts_;
  int* loopStarts_;
  int* loopMarks_;
  int searchStart_ = 0;
  bool hasMatched_ = false;
  // A search failed; findNext fails until reset.
  bool finished_ = false;
  bool wholeMode_ = false;
  // Budget state of the current search.
  int depth_ = 0;
  long long steps_ = 0;
  long long stepBudget_ = kMaxSteps;
  bool exhausted_ = false;
};

}  // namespace fcpattern

#endif  // PATTERN_MATCHER_H_
