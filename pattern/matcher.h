// Matcher: applies one compiled pattern to one subject and records where
// the whole match and each group lie.
//
// Offers the whole match, the search for successive matches and the texts
// of the groups; the walk of the node graph reads and writes the match
// state (pattern/internal/match_state.h). Covered by tests/pattern/matcher_test.cc
// and tests/pattern/budget_test.cc.
//
// Budgets. Subjects come from vendor tools the system does not control, so
// one search (matchesWhole, findFirst or one findNext) is bounded:
//   - memory: the walk keeps its choice points and undo records on a stack
//     of 16-byte frames on the heap, never on the C stack, so a match uses
//     a small, fixed amount of C stack whatever the subject or pattern.
//     That stack may grow to kMaxStackBytes (256 MiB). A group loop or an
//     alternation costs a few frames per repetition: "(a|b)*c" matches a
//     subject of several million characters within it. Repetition of one
//     item ("a*", ".*", "\w{1,4}") costs one frame whatever its length.
//   - work: at most kBaseSteps + kStepsPerChar steps per subject
//     character, and never more than kMaxSteps, counting each node visited,
//     each character scanned by a repetition and, between start positions,
//     one step per eight groups reset. Ordinary work is linear or close to
//     it in the subject's length and stays far below; backtracking that
//     explodes on a short line ends within milliseconds, and no search
//     takes more than about a second on a current x86-64 core.
// A search that would exceed either budget ends as "no match" (false, and
// the groups read as not taking part); exceededBudget() tells that case
// apart. It never crashes. The operations that repeat searches
// (findAllTexts, split, replace and the like) apply the budgets to each
// search. A matcher keeps its stack's memory between searches up to
// 1 MiB, so repeated matching of ordinary lines allocates nothing.
#ifndef PATTERN_MATCHER_H_
#define PATTERN_MATCHER_H_

#include <climits>
#include <string>
#include <vector>

#include "pattern/internal/match_state.h"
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

  static constexpr size_t kMaxStackBytes = FrameStack::kMaxBytes;
  static constexpr long long kBaseSteps = MatchState<CharT>::kBaseSteps;
  static constexpr long long kStepsPerChar = MatchState<CharT>::kStepsPerChar;
  static constexpr long long kMaxSteps = MatchState<CharT>::kMaxSteps;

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
  bool exceededBudget() const { return state_.exhausted(); }

 private:
  const Pattern* pattern_;
  String subject_;
  int groupCount_;
  MatchState<CharT> state_;
  bool hasMatched_ = false;
  // A search failed; findNext fails until reset.
  bool finished_ = false;
};

}  // namespace fcpattern

#endif  // PATTERN_MATCHER_H_
