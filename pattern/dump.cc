// Debugging dump of the node graph (Pattern::dump).
//
// One line per node on standard output, indented by a space right-aligned
// in a field of 2 x indent characters, then the node's type name as its
// length and class name ("16NFAGroupLoopNode"), then its details. Sub-graphs
// are printed one level deeper; `next` chains are followed in a loop.
// Covered by tests/pattern/dump_test.cc.
#include <cstdio>
#include <cstring>

#include "pattern/internal/nodes.h"

namespace fcpattern {

namespace {
const char* boolText(bool b) { return b ? "true" : "false"; }
}  // namespace

// Builds "NFA" + kind() + the traits' node suffix and puts the name's length in decimal in front
// of it. For a kind "Char" and a suffix "Node" the name is "NFACharNode", which has 11 characters,
// so the result is "11NFACharNode".
template <class CharT>
std::string Node<CharT>::typeName() const {
  std::string name = std::string("NFA") + kind() + Traits::nodeSuffix();
  return std::to_string(name.size()) + name;
}

// Prints this node and then each node reached through `next`, all at the same indent. The walk
// stops at the end of the chain, or as soon as a dumpSelf returns false. A node that already
// prints its own continuation returns false, so the rest of the chain is not printed twice.
template <class CharT>
void Node<CharT>::dump(int indent) const {
  for (const Node* n = this; n != nullptr; n = n->next)
    if (!n->dumpSelf(indent)) break;
}

template <class CharT>
bool Node<CharT>::dumpSelf(int indent) const {
  // "%*c" prints the single space right-aligned in a field of 2 x indent. Indent 0 still gives one
  // space, indent 1 gives two and indent 2 gives four.
  std::printf("%*c%s\n", 2 * indent, ' ', typeName().c_str());
  return true;
}

// Prints a bare label line ("inner", "one", "two") at the given depth, to name a sub-graph printed
// below it.
template <class CharT>
void Node<CharT>::dumpLabel(int indent, const char* label) {
  std::printf("%*c%s\n", 2 * indent, ' ', label);
}

template <class CharT>
bool CharNode<CharT>::dumpSelf(int indent) const {
  // The character appears as its code in hexadecimal with at least two digits. A wide code above
  // 0xFF prints with more digits.
  std::printf("%*c%s(0x%02X)\n", 2 * indent, ' ', this->typeName().c_str(),
              PatternTraits<CharT>::code(ch));
  return true;
}

template <class CharT>
bool CICharNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(0x%02X)\n", 2 * indent, ' ', this->typeName().c_str(),
              PatternTraits<CharT>::code(ch));
  return true;
}

template <class CharT>
bool ClassNode<CharT>::dumpSelf(int indent) const {
  // Shows how many members the class holds and whether it is inverted, not the members themselves.
  std::printf("%*c%s(%d vals, inv=%s)\n", 2 * indent, ' ',
              this->typeName().c_str(), members.size(), boolText(inverted));
  return true;
}

// A case-insensitive class prints no line of its own.
template <class CharT>
bool CIClassNode<CharT>::dumpSelf(int) const {
  return true;
}

template <class CharT>
bool QuoteNode<CharT>::dumpSelf(int indent) const {
  // The literal text is rendered through bytes(), the same rendering the look-behind line uses.
  std::printf("%*c%s(%s)\n", 2 * indent, ' ', this->typeName().c_str(),
              this->bytes(text).c_str());
  return true;
}

template <class CharT>
bool CIQuoteNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(%s)\n", 2 * indent, ' ', this->typeName().c_str(),
              this->bytes(text).c_str());
  return true;
}

template <class CharT>
bool LookBehindNode<CharT>::dumpSelf(int indent) const {
  // str is the text the look-behind checks; pos tells a positive look-behind from a negative one.
  std::printf("%*c%s(str=%s, pos=%s)\n", 2 * indent, ' ',
              this->typeName().c_str(), this->bytes(text).c_str(),
              boolText(positive));
  return true;
}

template <class CharT>
bool EndOfInputNode<CharT>::dumpSelf(int indent) const {
  // term shows the node's allowTerminator flag.
  std::printf("%*c%s(term=%s)\n", 2 * indent, ' ', this->typeName().c_str(),
              boolText(allowTerminator));
  return true;
}

template <class CharT>
bool WordBoundaryNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(pos=%s)\n", 2 * indent, ' ', this->typeName().c_str(),
              boolText(boundary));
  return true;
}

template <class CharT>
bool ReferenceNode<CharT>::dumpSelf(int indent) const {
  // gi is the group number the node refers to.
  std::printf("%*c%s(gi=%d)\n", 2 * indent, ' ', this->typeName().c_str(),
              group);
  return true;
}

template <class CharT>
bool GroupHeadNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(gi=%d)\n", 2 * indent, ' ', this->typeName().c_str(),
              group);
  return true;
}

template <class CharT>
bool GroupTailNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(gi=%d)\n", 2 * indent, ' ', this->typeName().c_str(),
              group);
  return true;
}

template <class CharT>
bool GroupLoopPrologueNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(gi=%d)\n", 2 * indent, ' ', this->typeName().c_str(),
              group);
  return true;
}

// The loop body is not printed (it leads back into the loop).
template <class CharT>
bool GroupLoopNode<CharT>::dumpSelf(int indent) const {
  static const char* const kTypes[] = {"greedy", "reluctant", "possessive"};
  // Maps type 0, 1 and 2 to the three names. Any other value prints "?" instead of indexing past
  // the end of kTypes.
  const char* typeText = type >= 0 && type <= 2 ? kTypes[type] : "?";
  std::printf("%*c%s(gi=%d, min=%d, max=%d, type=%s)\n", 2 * indent, ' ',
              this->typeName().c_str(), group, minimum, maximum, typeText);
  return true;
}

template <class CharT>
bool QuantifierNode<CharT>::dumpSelf(int indent) const {
  // The node line carries min and max. An "inner" label follows one level deeper, and the repeated
  // sub-graph two levels deeper. At indent 1 the node line has 2 leading spaces, the label 4 and
  // the inner nodes 8.
  std::printf("%*c%s(min=%d, max=%d)\n", 2 * indent, ' ',
              this->typeName().c_str(), minimum, maximum);
  this->dumpLabel(indent + 1, "inner");
  inner->dump(indent + 2);
  return true;
}

// Both branches lead on to the rest of the pattern; `next` is unused.
template <class CharT>
bool OrNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s\n", 2 * indent, ' ', this->typeName().c_str());
  this->dumpLabel(indent + 1, "one");
  first->dump(indent + 2);
  this->dumpLabel(indent + 1, "two");
  second->dump(indent + 2);
  // False stops dump from following this node's `next`.
  return false;
}

template <class CharT>
bool LookAheadNode<CharT>::dumpSelf(int indent) const {
  std::printf("%*c%s(pos=%s)\n", 2 * indent, ' ', this->typeName().c_str(),
              boolText(positive));
  // The inner sequence is printed one level deeper with no label, unlike quantifiers and
  // alternations.
  inner->dump(indent + 1);
  return true;
}

// Explicit instantiation for char and wchar_t, so that other translation units can call these
// members without seeing their definitions.
#define FC_INSTANTIATE_MEMBERS(CharT)                                       \
  template std::string Node<CharT>::typeName() const;                      \
  template void Node<CharT>::dump(int) const;                              \
  template bool Node<CharT>::dumpSelf(int) const;                          \
  template void Node<CharT>::dumpLabel(int, const char*);                  \
  template bool CharNode<CharT>::dumpSelf(int) const;                      \
  template bool CICharNode<CharT>::dumpSelf(int) const;                    \
  template bool ClassNode<CharT>::dumpSelf(int) const;                     \
  template bool CIClassNode<CharT>::dumpSelf(int) const;                   \
  template bool QuoteNode<CharT>::dumpSelf(int) const;                     \
  template bool CIQuoteNode<CharT>::dumpSelf(int) const;                   \
  template bool LookBehindNode<CharT>::dumpSelf(int) const;                \
  template bool EndOfInputNode<CharT>::dumpSelf(int) const;                \
  template bool WordBoundaryNode<CharT>::dumpSelf(int) const;              \
  template bool ReferenceNode<CharT>::dumpSelf(int) const;                 \
  template bool GroupHeadNode<CharT>::dumpSelf(int) const;                 \
  template bool GroupTailNode<CharT>::dumpSelf(int) const;                 \
  template bool GroupLoopPrologueNode<CharT>::dumpSelf(int) const;         \
  template bool GroupLoopNode<CharT>::dumpSelf(int) const;                 \
  template bool QuantifierNode<CharT>::dumpSelf(int) const;                \
  template bool OrNode<CharT>::dumpSelf(int) const;                        \
  template bool LookAheadNode<CharT>::dumpSelf(int) const;
FC_INSTANTIATE_MEMBERS(char)
FC_INSTANTIATE_MEMBERS(wchar_t)
#undef FC_INSTANTIATE_MEMBERS

}  // namespace fcpattern
