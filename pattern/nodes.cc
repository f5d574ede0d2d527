// Conditions of the simple node classes. What the other nodes do is in the
// walk (engine.cc), the repetition helpers in repetition.cc, the dump in
// dump.cc. Covered by tests/pattern/nodes_test.cc.
#include "pattern/internal/nodes.h"

#include "pattern/internal/match_state.h"

namespace fcpattern {

namespace {

// Only \n and \r count, both for the line anchors and for the end-of-input terminator.
template <class CharT>
bool isLineTerminator(CharT c) {
  return c == CharT('\n') || c == CharT('\r');
}

// Letters only, with no digits or underscore, and ASCII only even in the wide engine; the
// word-boundary test is built on this.
template <class CharT>
bool isAsciiLetter(CharT c) {
  return (c >= CharT('a') && c <= CharT('z')) ||
         (c >= CharT('A') && c <= CharT('Z'));
}

// Positions are int throughout the nodes, so sizes are cast once here.
template <class CharT>
int length(const std::basic_string<CharT>& s) {
  return static_cast<int>(s.size());
}

}  // namespace

template <class CharT>
int Node<CharT>::match(const String&, State& m, int p) const {
  // The general node defers to the state's walk, which drives every node that lacks a one-step
  // condition.
  return m.walk(this, p);
}

template <class CharT>
int Node<CharT>::step(const String&, State&, int) const {
  return kNotSimple;
}

template <class CharT>
void Node<CharT>::collectNodes(std::set<Node*>& nodes) {
  // Iterative depth-first traversal on an explicit vector, so a long chain of next pointers does
  // not deepen the C stack.
  std::vector<Node*> todo{this};
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    // Null next pointers are pushed and dropped here; insert reports false for a node already
    // seen, which ends cycles.
    if (n == nullptr || !nodes.insert(n).second) continue;
    todo.push_back(n->next);
    n->subgraphs(todo);
  }
}

template <class CharT>
int CharNode<CharT>::step(const String& s, State&, int p) const {
  // The length check comes first, so s[p] is never read at or past the end.
  return p < length(s) && s[p] == ch ? p + 1 : -1;
}

template <class CharT>
int CICharNode<CharT>::step(const String& s, State&, int p) const {
  // Only the subject character is lowered, so this node can match only when ch equals the lowered
  // form of a subject character.
  return p < length(s) && Traits::lower(s[p]) == ch ? p + 1 : -1;
}

template <class CharT>
int ClassNode<CharT>::step(const String& s, State&, int p) const {
  // contains(...) != inverted flips membership for an inverted class, which then accepts any
  // character outside members but still fails at the end.
  return p < length(s) && members.contains(s[p]) != inverted ? p + 1 : -1;
}

template <class CharT>
int CIClassNode<CharT>::step(const String& s, State&, int p) const {
  return p < length(s) && members.contains(Traits::lower(s[p])) != inverted
             ? p + 1
             : -1;
}

template <class CharT>
int QuoteNode<CharT>::step(const String& s, State&, int p) const {
  const int n = length(text);
  // Written as p > length - n so that p + n is never formed; with length 5 and n 3, p 3 fails and
  // p 2 compares s[2..5).
  if (p > length(s) - n) return -1;
  return s.compare(p, n, text) == 0 ? p + n : -1;
}

template <class CharT>
int CIQuoteNode<CharT>::step(const String& s, State&, int p) const {
  const int n = length(text);
  if (p > length(s) - n) return -1;
  // The traits comparison runs over all n characters and does not stop at an embedded NUL.
  return PatternTraits<CharT>::equalIgnoringCase(s.data() + p, text.data(), n)
             ? p + n
             : -1;
}

template <class CharT>
int SubStartNode<CharT>::step(const String&, State&, int p) const {
  return p;
}

template <class CharT>
int AcceptNode<CharT>::step(const String&, State&, int p) const {
  return p;
}

template <class CharT>
int LookBehindNode<CharT>::step(const String& s, State&, int p) const {
  const int t = length(text);
  // With fewer than t characters before p the text cannot be there, so a positive look-behind
  // fails and a negative one passes; text "ab" at p 1 is such a case.
  if (p < t) return positive ? -1 : p;
  // Compares the t characters that end at p.
  const bool equal = s.compare(p - t, t, text) == 0;
  return equal == positive ? p : -1;
}

template <class CharT>
int StartOfLineNode<CharT>::step(const String& s, State&, int p) const {
  // s[p - 1] is read only when p > 0, because of the short-circuit.
  return p == 0 || isLineTerminator(s[p - 1]) ? p : -1;
}

template <class CharT>
int EndOfLineNode<CharT>::step(const String& s, State&, int p) const {
  return p >= length(s) || isLineTerminator(s[p]) ? p : -1;
}

template <class CharT>
int StartOfInputNode<CharT>::step(const String&, State&, int p) const {
  return p == 0 ? p : -1;
}

template <class CharT>
int EndOfInputNode<CharT>::step(const String& s, State&, int p) const {
  const int len = length(s);
  if (p == len) return p;
  // Without allowTerminator, only the exact end passes.
  if (!allowTerminator) return -1;
  // For "ab\r\n", p 3 passes here because a single \n remains.
  if (len == p + 1 && isLineTerminator(s[p])) return p;
  // For "ab\r\n", p 2 passes here because \r\n remains.
  if (len == p + 2 && s[p] == CharT('\r') && s[p + 1] == CharT('\n')) return p;
  return -1;
}

template <class CharT>
int EndOfMatchNode<CharT>::step(const String&, State& m, int p) const {
  // findNext sets the search start to the previous match's end, one further after an empty match,
  // so this node ties a match to that point.
  return p == m.searchStart() ? p : -1;
}

template <class CharT>
int WordBoundaryNode<CharT>::step(const String& s, State&, int p) const {
  // At or past the end the test passes whether a boundary or a non-boundary is asked for.
  if (p >= length(s)) return p;
  const bool before = p > 0 && isAsciiLetter(s[p - 1]);
  const bool after = isAsciiLetter(s[p]);
  // A boundary lies where exactly one side is a letter, and boundary false asks for its absence;
  // in "ab" at p 1 both sides are letters, so only the non-boundary test passes.
  return (before != after) == boundary ? p : -1;
}

template <class CharT>
int ReferenceNode<CharT>::step(const String& s, State& m, int p) const {
  // A group the pattern does not have never took part.
  if (group <= 0 || group >= m.groupCount()) return p;
  const int from = m.start(group);
  const int to = m.end(group);
  // A group not yet set, or one that captured empty text, matches empty, and the position comes
  // back unchanged.
  if (from < 0 || to < 0 || to <= from) return p;
  const int d = to - from;
  // The same overflow-free length check as the quote nodes.
  if (p > length(s) - d) return -1;
  // Compares with the subject's own text from..to; group 1 at 0..2 of "abab" matched at p 2 gives
  // 4.
  return s.compare(p, d, s, from, d) == 0 ? p + d : -1;
}

// T names a class template: it cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FC_INSTANTIATE(T) \
  template class T<char>; \
  template class T<wchar_t>;
// NOLINTEND(bugprone-macro-parentheses)
FC_INSTANTIATE(Node)
FC_INSTANTIATE(CharNode)
FC_INSTANTIATE(CICharNode)
FC_INSTANTIATE(ClassNode)
FC_INSTANTIATE(CIClassNode)
FC_INSTANTIATE(QuoteNode)
FC_INSTANTIATE(CIQuoteNode)
FC_INSTANTIATE(SubStartNode)
FC_INSTANTIATE(AcceptNode)
FC_INSTANTIATE(LookBehindNode)
FC_INSTANTIATE(StartOfLineNode)
FC_INSTANTIATE(EndOfLineNode)
FC_INSTANTIATE(StartOfInputNode)
FC_INSTANTIATE(EndOfInputNode)
FC_INSTANTIATE(EndOfMatchNode)
FC_INSTANTIATE(WordBoundaryNode)
FC_INSTANTIATE(ReferenceNode)
FC_INSTANTIATE(StartNode)
FC_INSTANTIATE(EndNode)
FC_INSTANTIATE(OrNode)
FC_INSTANTIATE(LookAheadNode)
FC_INSTANTIATE(GroupHeadNode)
FC_INSTANTIATE(GroupTailNode)
#undef FC_INSTANTIATE

}  // namespace fcpattern
