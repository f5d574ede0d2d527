// Repetition helpers of the quantifier nodes over one item: one
// repetition, the minimum part and the scan of further repetitions. The
// choices between candidate ends (greedy, lazy, possessive) and the group
// loops are made by the walk in engine.cc. Covered by
// tests/pattern/nodes_test.cc and tests/pattern/budget_test.cc.
#include "pattern/internal/nodes.h"

#include "pattern/internal/match_state.h"

namespace fcpattern {

template <class CharT>
bool QuantifierNode<CharT>::simpleInner() const {
  for (const Node<CharT>* n = inner; n != nullptr; n = n->next)
    if (!n->isSimple()) return false;
  return true;
}

template <class CharT>
void QuantifierNode<CharT>::findFollow() {
  using Op = typename Node<CharT>::Op;
  const Node<CharT>* n = this->next;
  // Nodes that neither test nor move: group boundaries, sequence starts,
  // accept nodes that lead on, and the empty look-behind of flag groups.
  for (int hops = 0; n != nullptr && hops < 16; ++hops, n = n->next) {
    if (n->isSingleChar()) {
      follow = n;
      return;
    }
    const bool passThrough =
        n->op() == Op::kGroupHead || n->op() == Op::kGroupTail ||
        ((dynamic_cast<const SubStartNode<CharT>*>(n) != nullptr ||
          dynamic_cast<const AcceptNode<CharT>*>(n) != nullptr) &&
         n->next != nullptr);
    if (!passThrough) {
      auto* behind = dynamic_cast<const LookBehindNode<CharT>*>(n);
      if (behind == nullptr || !behind->positive || !behind->text.empty()) return;
    }
  }
}

template <class CharT>
int QuantifierNode<CharT>::once(const String& s, State& m, int p) const {
  if (singleChar_) {
    if (!m.charge(1)) return -1;
    return p < static_cast<int>(s.size()) && inner->acceptsChar(s[p]) ? p + 1
                                                                      : -1;
  }
  // The item and its accept node, one step each.
  for (const Node<CharT>* n = inner; n != nullptr; n = n->next) {
    if (!m.charge(1)) return -1;
    p = n->step(s, m, p);
    if (p < 0) return -1;
  }
  return p;
}

template <class CharT>
int QuantifierNode<CharT>::minimumPart(const String& s, State& m,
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
int QuantifierNode<CharT>::scan(const String& s, State& m, int p, int limit,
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
    int e = once(s, m, q);
    if (e <= q) break;
    // Every repeatable item has one width at a given match state.
    if (n > 0 && e - q != width) break;
    width = e - q;
    q = e;
    ++n;
  }
  return n;
}

// T names a class template: it cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FC_INSTANTIATE(T) \
  template class T<char>; \
  template class T<wchar_t>;
// NOLINTEND(bugprone-macro-parentheses)
FC_INSTANTIATE(QuantifierNode)
FC_INSTANTIATE(GreedyQuantifierNode)
FC_INSTANTIATE(LazyQuantifierNode)
FC_INSTANTIATE(PossessiveQuantifierNode)
FC_INSTANTIATE(GroupLoopPrologueNode)
FC_INSTANTIATE(GroupLoopNode)
#undef FC_INSTANTIATE

}  // namespace fcpattern
