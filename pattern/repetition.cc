// Repetition: the quantifier nodes over one item and the loop nodes of a
// quantified group.
//
// Quantifiers scan their repetitions in a loop and then try the
// continuation from each candidate end (greedy from the longest, lazy from
// the shortest, possessive only the longest), which gives the results of
// one nested call per repetition without its stack use. Group loops nest
// one call per iteration. Covered by tests/pattern/nodes_test.cc and
// tests/pattern/budget_test.cc.
#include "pattern/internal/nodes.h"

#include "pattern/matcher.h"

namespace fcpattern {

template <class CharT>
int QuantifierNode<CharT>::once(const String& s, Matcher& m, int p) const {
  if (singleChar_) {
    if (!m.charge(1)) return -1;
    return p < static_cast<int>(s.size()) && inner->acceptsChar(s[p]) ? p + 1
                                                                      : -1;
  }
  return m.run(inner, p);
}

template <class CharT>
int QuantifierNode<CharT>::minimumPart(const String& s, Matcher& m,
                                       int p) const {
  if (singleChar_) {
    int width = 0;
    int n = scan(s, m, p, minimum, width);
    return n < minimum ? -1 : p + n;
  }
  for (int i = 0; i < minimum; ++i) {
    int e = once(s, m, p);
    if (e <= p) return e;  // failure, or a repetition that consumed nothing
    p = e;
  }
  return p;
}

template <class CharT>
int QuantifierNode<CharT>::scan(const String& s, Matcher& m, int p, int limit,
                                int& width) const {
  if (singleChar_) {
    const int len = static_cast<int>(s.size());
    const int stop = limit < len - p ? p + limit : len;
    const int q = inner->skipAccepted(s, p, stop);
    width = 1;
    if (!m.charge(q - p + 1)) return 0;
    return q - p;
  }
  width = 0;
  int n = 0;
  int q = p;
  while (n < limit) {
    int e = m.run(inner, q);
    if (e <= q) break;
    // Every repeatable item has one width at a given match state.
    if (n > 0 && e - q != width) break;
    width = e - q;
    q = e;
    ++n;
  }
  return n;
}

template <class CharT>
int GreedyQuantifierNode<CharT>::match(const String& s, Matcher& m,
                                       int p) const {
  int c = this->minimumPart(s, m, p);
  if (c == -1) return -1;
  return matchMore(s, m, c, this->minimum);
}

template <class CharT>
int GreedyQuantifierNode<CharT>::matchMore(const String& s, Matcher& m, int p,
                                           int count) const {
  if (count >= this->maximum) return m.run(this->next, p);
  int width = 0;
  const int n = this->scan(s, m, p, this->maximum - count, width);
  for (int k = n; k >= 0 && !m.exhausted(); --k) {
    int r = m.run(this->next, p + k * width);
    if (r != -1) return r;
  }
  return -1;
}

template <class CharT>
int LazyQuantifierNode<CharT>::match(const String& s, Matcher& m,
                                     int p) const {
  int c = this->minimumPart(s, m, p);
  if (c == -1) return -1;
  for (int n = this->minimum; n < this->maximum; ++n) {
    int r = m.run(this->next, c);
    if (r != -1 || m.exhausted()) return r;
    int e = this->once(s, m, c);
    if (e <= c) return -1;
    c = e;
  }
  return m.run(this->next, c);
}

template <class CharT>
int PossessiveQuantifierNode<CharT>::match(const String& s, Matcher& m,
                                           int p) const {
  std::vector<int> saved;
  if (captureTo > captureFrom) m.saveCaptures(captureFrom, captureTo, saved);
  int c = this->minimumPart(s, m, p);
  if (c == -1) return -1;
  if (this->minimum < this->maximum) {
    int width = 0;
    const int n = this->scan(s, m, c, this->maximum - this->minimum, width);
    c += n * width;
  }
  int r = m.run(this->next, c);
  // The atomic group's captures go when the continuation fails.
  if (r < 0 && captureTo > captureFrom)
    m.restoreCaptures(captureFrom, captureTo, saved);
  return r;
}

template <class CharT>
int GroupLoopPrologueNode<CharT>::match(const String&, Matcher& m,
                                        int p) const {
  const int count = m.loopCount(group);
  const int mark = m.loopMark(group);
  const int start = m.loopStart(group);
  m.loopCount(group) = 0;
  m.loopMark(group) = 0;
  m.loopStart(group) = -1;
  int r = m.run(this->next, p);
  if (r < 0) {
    m.loopCount(group) = count;
    m.loopMark(group) = mark;
    m.loopStart(group) = start;
  }
  return r;
}

template <class CharT>
int GroupLoopNode<CharT>::match(const String&, Matcher& m, int p) const {
  const int g = group;
  // The latest iteration began at or after p: it consumed nothing, which
  // ends the loop (so "(a*)*" terminates).
  const bool noProgress = m.loopStart(g) >= p;
  const int oldStart = m.loopStart(g);
  if (!noProgress && m.loopCount(g) < minimum) {
    m.loopCount(g) += 1;
    m.loopStart(g) = p;
    int r = m.run(body, p);
    if (r < 0) {
      m.loopStart(g) = oldStart;
      m.loopCount(g) -= 1;
    }
    return r;
  }
  if (noProgress || m.loopCount(g) >= maximum) {
    // A possessive loop that reached its maximum is the innermost
    // iteration: the outer ones must not give theirs back when the
    // continuation fails ("(?:a){0,1}+a" does not match "a", as "a?+a").
    if (type == kPossessive && m.loopCount(g) >= maximum)
      m.loopMark(g) = m.loopCount(g);
    return m.run(this->next, p);
  }

  if (type == kLazy) {
    int r = m.run(this->next, p);
    if (r >= 0 || m.exhausted()) return r;
  }
  if (type == kPossessive) m.loopMark(g) = m.loopCount(g);
  m.loopStart(g) = p;
  m.loopCount(g) += 1;
  int r = m.run(body, p);
  if (r >= 0) return r;
  m.loopCount(g) -= 1;
  m.loopStart(g) = oldStart;
  switch (type) {
    case kLazy:
      return -1;
    case kPossessive:
      // Only the innermost iteration that failed tries the continuation.
      if (m.loopCount(g) != m.loopMark(g)) return -1;
      return m.run(this->next, p);
    default:
      return m.run(this->next, p);
  }
}

#define FC_INSTANTIATE(T) \
  template class T<char>; \
  template class T<wchar_t>;
FC_INSTANTIATE(QuantifierNode)
FC_INSTANTIATE(GreedyQuantifierNode)
FC_INSTANTIATE(LazyQuantifierNode)
FC_INSTANTIATE(PossessiveQuantifierNode)
FC_INSTANTIATE(GroupLoopPrologueNode)
FC_INSTANTIATE(GroupLoopNode)
#undef FC_INSTANTIATE

}  // namespace fcpattern
