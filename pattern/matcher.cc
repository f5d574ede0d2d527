// Matcher operations: whole match, successive searches, group texts and
// reference expansion. The walk of the node graph is in engine.cc.
// Covered by tests/pattern/matcher_test.cc and tests/pattern/budget_test.cc.
#include "pattern/matcher.h"

#include "pattern/basic_pattern.h"
#include "pattern/internal/nodes.h"

namespace fcpattern {

// Runs searches over one subject held by value, through a match state bound to the pattern and to
// that copy; the node walk itself happens inside the state's search. matchesWhole, findFirst and
// findNext each set whole or partial mode, the search start and cleared groups before calling
// search, and read group 0 as the match bounds. hasMatched_ and finished_ chain the findNext
// calls: the first falls back to findFirst, later ones resume after the previous end, and a failed
// search latches finished_ until reset or setSubject. The group accessors, findAllTexts and
// expandReferences read the positions left by the latest search.
template <class CharT>
BasicMatcher<CharT>::BasicMatcher(const Pattern* pattern, const String& subject)
    : pattern_(pattern),
      subject_(subject),
      groupCount_(pattern->groupCount()),
      state_(pattern, &subject_) {}

template <class CharT>
bool BasicMatcher<CharT>::matchesWhole() {
  state_.setWholeMode(true);
  // Clearing hasMatched_ makes a following findNext start over with findFirst instead of resuming
  // after this match.
  hasMatched_ = false;
  finished_ = false;
  state_.setSearchStart(0);
  state_.resetGroups();
  // search returns the end of a match begun at 0, or a negative value; the whole subject matches
  // only when that end equals its length, so subject "abc" needs r == 3.
  int r = state_.search(0);
  return r >= 0 && r == static_cast<int>(subject_.size());
}

template <class CharT>
bool BasicMatcher<CharT>::findFirst() {
  state_.setWholeMode(false);
  finished_ = false;
  state_.setSearchStart(0);
  state_.resetGroups();
  // Group 0's start is set to the search start, and the value search returns becomes group 0's
  // end, negative meaning no match.
  state_.start(0) = 0;
  state_.end(0) = state_.search(0);
  if (state_.end(0) < 0) {
    finished_ = true;
    return false;
  }
  hasMatched_ = true;
  return true;
}

template <class CharT>
bool BasicMatcher<CharT>::findNext() {
  if (finished_) return false;
  if (!hasMatched_) return findFirst();
  state_.setWholeMode(false);
  int p = state_.end(0);
  // After an empty match at 3..3, p becomes 4, so the same empty match is not found forever; a
  // non-empty match at 2..5 resumes at 5.
  if (state_.start(0) == state_.end(0)) ++p;  // an empty match: resume one further
  state_.resetGroups();
  state_.start(0) = p;
  // A resume point at or past the end stops the sequence, so no empty match is tried at the
  // subject's end once a previous match was found.
  if (p >= static_cast<int>(subject_.size())) {
    finished_ = true;
    return false;
  }
  state_.setSearchStart(p);
  state_.end(0) = state_.search(p);
  if (state_.end(0) < 0) {
    finished_ = true;
    return false;
  }
  return true;
}

template <class CharT>
int BasicMatcher<CharT>::groupStart(int i) const {
  if (i < 0 || i >= groupCount_) return -1;
  return state_.start(i);
}

template <class CharT>
int BasicMatcher<CharT>::groupEnd(int i) const {
  if (i < 0 || i >= groupCount_) return -1;
  return state_.end(i);
}

template <class CharT>
typename BasicMatcher<CharT>::String BasicMatcher<CharT>::groupText(
    int i) const {
  const int from = groupStart(i);
  const int to = groupEnd(i);
  // A group that did not take part has negative bounds and yields an empty string instead of
  // reaching substr with a bad position.
  if (from < 0 || to < 0 || to < from) return String();
  return subject_.substr(from, to - from);
}

template <class CharT>
std::vector<typename BasicMatcher<CharT>::String>
BasicMatcher<CharT>::groupTexts(bool includeWholeMatch) const {
  // groupCount_ includes group 0, so with groupCount_ 3 this gives groups 1 and 2, or 0 to 2 when
  // the whole match is wanted.
  std::vector<String> texts;
  for (int i = includeWholeMatch ? 0 : 1; i < groupCount_; ++i)
    texts.push_back(groupText(i));
  return texts;
}

template <class CharT>
std::vector<typename BasicMatcher<CharT>::String>
BasicMatcher<CharT>::findAllTexts() {
  std::vector<String> texts;
  // reset clears hasMatched_, so the first findNext runs findFirst and each further call resumes
  // after the previous match until one fails.
  reset();
  while (findNext()) texts.push_back(groupText(0));
  return texts;
}

template <class CharT>
typename BasicMatcher<CharT>::String BasicMatcher<CharT>::expandReferences(
    const String& text) const {
  String out;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const CharT c = text[i];
    // A backslash that is the last character is copied as it stands.
    if (c != CharT('\\') || i + 1 == n) {
      out += c;
    } else if (text[i + 1] < CharT('0') || text[i + 1] > CharT('9')) {
      // A backslash before a non-digit is dropped and the next character kept, so "\\$" gives "$".
      out += text[++i];
    } else {
      // A number too large for any group reads as a group that does not
      // exist.
      int group = 0;
      bool tooLarge = false;
      while (i + 1 < n && text[i + 1] >= CharT('0') &&
             text[i + 1] <= CharT('9')) {
        const int digit = static_cast<int>(text[++i] - CharT('0'));
        // The check runs before group * 10 + digit could pass INT_MAX; the remaining digits are
        // still consumed, and the whole reference then adds nothing.
        if (tooLarge || group > (INT_MAX - digit) / 10)
          tooLarge = true;
        else
          group = group * 10 + digit;
      }
      // groupText returns "" for a number outside the groups, so "\\7x" with three groups gives
      // "x".
      if (!tooLarge) out += groupText(group);
    }
  }
  return out;
}

template <class CharT>
void BasicMatcher<CharT>::setSubject(const String& text) {
  subject_ = text;
  // state_ holds a pointer to subject_, so assigning in place keeps that pointer valid; reset then
  // drops positions that belonged to the old text.
  reset();
}

template <class CharT>
void BasicMatcher<CharT>::reset() {
  state_.setSearchStart(0);
  state_.clearPositions();
  hasMatched_ = false;
  finished_ = false;
}

// The member definitions are compiled here for the byte engine and the wide engine.
template class BasicMatcher<char>;
template class BasicMatcher<wchar_t>;

}  // namespace fcpattern
