// Names of the node classes of the compiled graph, for callers that walk
// a pattern's nodes (Pattern::head(), Pattern::nodes()). The classes
// themselves are engine internals (pattern/internal/nodes.h); these
// declarations give their names without their definitions.
#ifndef PATTERN_NODE_NAMES_H_
#define PATTERN_NODE_NAMES_H_

namespace fcpattern {

// Its step returns the position unchanged, testing and consuming nothing.
template <class CharT>
class AcceptNode;
// Its step lowers the subject character with the traits and compares it with ch; the subject's
// case is never taken into account.
template <class CharT>
class CICharNode;
// Lowers the subject character before testing class membership; inverted flips the outcome.
template <class CharT>
class CIClassNode;
// Compares its text with the subject ignoring case, character by character, and consumes the
// text's length.
template <class CharT>
class CIQuoteNode;
// Consumes one character equal to ch; it fails at the end of the subject.
template <class CharT>
class CharNode;
// Consumes one character whose membership in members differs from inverted.
template <class CharT>
class ClassNode;
template <class CharT>
class EndNode;
// Passes at the subject's end, or, with allowTerminator, before one final \n or \r or a final
// \r\n.
template <class CharT>
class EndOfInputNode;
// Passes at the end or before \n or \r, consuming nothing.
template <class CharT>
class EndOfLineNode;
// Passes only at the state's search start.
template <class CharT>
class EndOfMatchNode;
template <class CharT>
class GreedyQuantifierNode;
template <class CharT>
class GroupHeadNode;
template <class CharT>
class GroupLoopNode;
template <class CharT>
class GroupLoopPrologueNode;
template <class CharT>
class GroupTailNode;
template <class CharT>
class LazyQuantifierNode;
template <class CharT>
class LookAheadNode;
// Tests a fixed text ending at the current position; positive chooses whether equal or unequal
// text passes.
template <class CharT>
class LookBehindNode;
// Base of the graph: match hands the node to the state's walk, step defaults to kNotSimple, and
// collectNodes gathers every node reachable through next and subgraphs.
template <class CharT>
class Node;
template <class CharT>
class OrNode;
template <class CharT>
class PossessiveQuantifierNode;
// Holds the repetition helpers over its inner item: once, minimumPart and scan, with a faster path
// when the item is a single character.
template <class CharT>
class QuantifierNode;
// Consumes its text exactly as written.
template <class CharT>
class QuoteNode;
// Consumes a repeat of the text a group captured earlier; a group that is absent, unset or empty
// matches empty.
template <class CharT>
class ReferenceNode;
template <class CharT>
class StartNode;
// Passes only at position 0.
template <class CharT>
class StartOfInputNode;
// Passes at position 0 or just after \n or \r.
template <class CharT>
class StartOfLineNode;
// Its step returns the position unchanged.
template <class CharT>
class SubStartNode;
// Compares ASCII letters on the two sides of the position; at the end of the subject it always
// passes.
template <class CharT>
class WordBoundaryNode;

}  // namespace fcpattern

// Node class names of the byte-string engine.
using NFANode = fcpattern::Node<char>;
using NFACharNode = fcpattern::CharNode<char>;
using NFACICharNode = fcpattern::CICharNode<char>;
using NFAClassNode = fcpattern::ClassNode<char>;
using NFACIClassNode = fcpattern::CIClassNode<char>;
using NFAQuoteNode = fcpattern::QuoteNode<char>;
using NFACIQuoteNode = fcpattern::CIQuoteNode<char>;
using NFAStartNode = fcpattern::StartNode<char>;
using NFAEndNode = fcpattern::EndNode<char>;
using NFASubStartNode = fcpattern::SubStartNode<char>;
using NFAAcceptNode = fcpattern::AcceptNode<char>;
using NFAOrNode = fcpattern::OrNode<char>;
using NFALookAheadNode = fcpattern::LookAheadNode<char>;
using NFALookBehindNode = fcpattern::LookBehindNode<char>;
using NFAStartOfLineNode = fcpattern::StartOfLineNode<char>;
using NFAEndOfLineNode = fcpattern::EndOfLineNode<char>;
using NFAStartOfInputNode = fcpattern::StartOfInputNode<char>;
using NFAEndOfInputNode = fcpattern::EndOfInputNode<char>;
using NFAEndOfMatchNode = fcpattern::EndOfMatchNode<char>;
using NFAWordBoundaryNode = fcpattern::WordBoundaryNode<char>;
using NFAReferenceNode = fcpattern::ReferenceNode<char>;
using NFAGroupHeadNode = fcpattern::GroupHeadNode<char>;
using NFAGroupTailNode = fcpattern::GroupTailNode<char>;
using NFAGroupLoopPrologueNode = fcpattern::GroupLoopPrologueNode<char>;
using NFAGroupLoopNode = fcpattern::GroupLoopNode<char>;
using NFAQuantifierNode = fcpattern::QuantifierNode<char>;
using NFAGreedyQuantifierNode = fcpattern::GreedyQuantifierNode<char>;
using NFALazyQuantifierNode = fcpattern::LazyQuantifierNode<char>;
using NFAPossessiveQuantifierNode = fcpattern::PossessiveQuantifierNode<char>;

// Node class names of the wide engine.
using NFAUNode = fcpattern::Node<wchar_t>;
using NFACharUNode = fcpattern::CharNode<wchar_t>;
using NFACICharUNode = fcpattern::CICharNode<wchar_t>;
using NFAClassUNode = fcpattern::ClassNode<wchar_t>;
using NFACIClassUNode = fcpattern::CIClassNode<wchar_t>;
using NFAQuoteUNode = fcpattern::QuoteNode<wchar_t>;
using NFACIQuoteUNode = fcpattern::CIQuoteNode<wchar_t>;
using NFAStartUNode = fcpattern::StartNode<wchar_t>;
using NFAEndUNode = fcpattern::EndNode<wchar_t>;
using NFASubStartUNode = fcpattern::SubStartNode<wchar_t>;
using NFAAcceptUNode = fcpattern::AcceptNode<wchar_t>;
using NFAOrUNode = fcpattern::OrNode<wchar_t>;
using NFALookAheadUNode = fcpattern::LookAheadNode<wchar_t>;
using NFALookBehindUNode = fcpattern::LookBehindNode<wchar_t>;
using NFAStartOfLineUNode = fcpattern::StartOfLineNode<wchar_t>;
using NFAEndOfLineUNode = fcpattern::EndOfLineNode<wchar_t>;
using NFAStartOfInputUNode = fcpattern::StartOfInputNode<wchar_t>;
using NFAEndOfInputUNode = fcpattern::EndOfInputNode<wchar_t>;
using NFAEndOfMatchUNode = fcpattern::EndOfMatchNode<wchar_t>;
using NFAWordBoundaryUNode = fcpattern::WordBoundaryNode<wchar_t>;
using NFAReferenceUNode = fcpattern::ReferenceNode<wchar_t>;
using NFAGroupHeadUNode = fcpattern::GroupHeadNode<wchar_t>;
using NFAGroupTailUNode = fcpattern::GroupTailNode<wchar_t>;
using NFAGroupLoopPrologueUNode = fcpattern::GroupLoopPrologueNode<wchar_t>;
using NFAGroupLoopUNode = fcpattern::GroupLoopNode<wchar_t>;
using NFAQuantifierUNode = fcpattern::QuantifierNode<wchar_t>;
using NFAGreedyQuantifierUNode = fcpattern::GreedyQuantifierNode<wchar_t>;
using NFALazyQuantifierUNode = fcpattern::LazyQuantifierNode<wchar_t>;
using NFAPossessiveQuantifierUNode = fcpattern::PossessiveQuantifierNode<wchar_t>;


#endif  // PATTERN_NODE_NAMES_H_
