// Matcher operations: whole match, successive searches, group texts and
// reference expansion, and the bounded walk of the node graph (run).
// Covered by tests/pattern/matcher_test.cc and tests/pattern/budget_test.cc.
#include "pattern/matcher.h"

#include <algorithm>

#include "pattern/basic_pattern.h"
#include "pattern/internal/nodes.h"

namespace fcpattern {

template <class CharT>
BasicMatcher<CharT>::BasicMatcher(const Pattern* pattern, const String& subject)
    : pattern_(pattern),
      subject_(subject),
      groupCount_(pattern->groupCount()),
      nonCapturing_(pattern->nonCapturingCount()),
      slots_(static_cast<size_t>(groupCount_) + nonCapturing_) {
  int* block = inline_;
  if (slots_ > kInlineGroups) {
    heap_.resize(5 * slots_);
    block = heap_.data();
  }
  starts_ = block;
  ends_ = block + slots_;
  loopCounts_ = block + 2 * slots_;
  loopStarts_ = block + 3 * slots_;
  loopMarks_ = block + 4 * slots_;
  fill(starts_, 4 * slots_, -1);
  fill(loopMarks_, slots_, 0);
  for (int g = 0; g < groupCount_; ++g) start(g) = end(g) = 0;
}

template <class CharT>
bool BasicMatcher<CharT>::matchesWhole() {
  wholeMode_ = true;
  hasMatched_ = false;
  finished_ = false;
  searchStart_ = 0;
  resetGroups();
  int r = runTop(0);
  return r >= 0 && r == static_cast<int>(subject_.size());
}

template <class CharT>
bool BasicMatcher<CharT>::findFirst() {
  wholeMode_ = false;
  finished_ = false;
  searchStart_ = 0;
  resetGroups();
  start(0) = 0;
  end(0) = runTop(0);
  if (end(0) < 0) {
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
  wholeMode_ = false;
  int p = end(0);
  if (start(0) == end(0)) ++p;  // an empty match: resume one further
  resetGroups();
  start(0) = p;
  if (p >= static_cast<int>(subject_.size())) {
    finished_ = true;
    return false;
  }
  searchStart_ = p;
  end(0) = runTop(p);
  if (end(0) < 0) {
    finished_ = true;
    return false;
  }
  return true;
}

template <class CharT>
int BasicMatcher<CharT>::groupStart(int i) const {
  if (i < 0 || i >= groupCount_) return -1;
  return starts_[i + nonCapturing_];
}

template <class CharT>
int BasicMatcher<CharT>::groupEnd(int i) const {
  if (i < 0 || i >= groupCount_) return -1;
  return ends_[i + nonCapturing_];
}

template <class CharT>
typename BasicMatcher<CharT>::String BasicMatcher<CharT>::groupText(
    int i) const {
  const int from = groupStart(i);
  const int to = groupEnd(i);
  if (from < 0 || to < 0 || to < from) return String();
  return subject_.substr(from, to - from);
}

template <class CharT>
std::vector<typename BasicMatcher<CharT>::String>
BasicMatcher<CharT>::groupTexts(bool includeWholeMatch) const {
  std::vector<String> texts;
  for (int i = includeWholeMatch ? 0 : 1; i < groupCount_; ++i)
    texts.push_back(groupText(i));
  return texts;
}

template <class CharT>
std::vector<typename BasicMatcher<CharT>::String>
BasicMatcher<CharT>::findAllTexts() {
  std::vector<String> texts;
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
    if (c != CharT('\\')) {
      out += c;
    } else if (i + 1 == n) {
      out += c;
    } else if (text[i + 1] < CharT('0') || text[i + 1] > CharT('9')) {
      out += text[++i];
    } else {
      // A number too large for any group reads as a group that does not
      // exist.
      int group = 0;
      bool tooLarge = false;
      while (i + 1 < n && text[i + 1] >= CharT('0') &&
             text[i + 1] <= CharT('9')) {
        const int digit = static_cast<int>(text[++i] - CharT('0'));
        if (tooLarge || group > (INT_MAX - digit) / 10)
          tooLarge = true;
        else
          group = group * 10 + digit;
      }
      if (!tooLarge) out += groupText(group);
    }
  }
  return out;
}

template <class CharT>
void BasicMatcher<CharT>::setSubject(const String& text) {
  subject_ = text;
  reset();
}

template <class CharT>
void BasicMatcher<CharT>::reset() {
  searchStart_ = 0;
  fill(starts_, slots_, -1);
  fill(ends_, slots_, -1);
  hasMatched_ = false;
  finished_ = false;
}

template <class CharT>
void BasicMatcher<CharT>::resetGroups() {
  for (int g = 0; g < groupCount_; ++g) {
    start(g) = -1;
    end(g) = -1;
    loopCount(g) = -1;
  }
  for (int g = -nonCapturing_; g < 0; ++g) loopCount(g) = -1;
  charge(1 + (groupCount_ + nonCapturing_) / 8);
}

template <class CharT>
void BasicMatcher<CharT>::saveCaptures(int from, int to,
                                       std::vector<int>& saved) {
  saved.clear();
  for (int g = from; g < to; ++g) {
    saved.push_back(start(g));
    saved.push_back(end(g));
  }
}

template <class CharT>
void BasicMatcher<CharT>::restoreCaptures(int from, int to,
                                          const std::vector<int>& saved) {
  for (int g = from, i = 0; g < to; ++g, i += 2) {
    start(g) = saved[i];
    end(g) = saved[i + 1];
  }
}

template <class CharT>
int BasicMatcher<CharT>::runTop(int p) {
  depth_ = 0;
  steps_ = 0;
  exhausted_ = false;
  stepBudget_ = std::min<long long>(
      kMaxSteps, kBaseSteps + kStepsPerChar * static_cast<long long>(subject_.size()));
  // Positions are int; a subject they cannot index never matches.
  if (subject_.size() >= static_cast<size_t>(INT_MAX)) {
    exhausted_ = true;
    return -1;
  }
  return run(pattern_->head(), p);
}

template <class CharT>
int BasicMatcher<CharT>::run(const NodeType* n, int p) {
  if (exhausted_) return -1;
  if (depth_ >= kMaxDepth) {
    exhausted_ = true;
    return -1;
  }
  ++depth_;
  int r;
  for (;;) {
    if (n == nullptr) {
      r = p;
      break;
    }
    if (++steps_ > stepBudget_) {
      exhausted_ = true;
      r = -1;
      break;
    }
    if (!n->isSimple()) {
      r = n->match(subject_, *this, p);
      break;
    }
    p = n->step(subject_, *this, p);
    if (p < 0) {
      r = -1;
      break;
    }
    n = n->next;
  }
  --depth_;
  return r;
}

template <class CharT>
void BasicMatcher<CharT>::fill(int* v, size_t n, int value) {
  for (size_t i = 0; i < n; ++i) v[i] = value;
}

template class BasicMatcher<char>;
template class BasicMatcher<wchar_t>;

}  // namespace fcpattern
