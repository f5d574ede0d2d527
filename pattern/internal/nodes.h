// The node graph of a compiled pattern.
//
// A pattern is a graph of node objects that a matcher walks depth first
// with backtracking: a node tests its condition at a position and hands
// the rest of the match to its successor. Nodes are immutable after
// compilation; all match state lives in one MatchState.
//
// A node whose only job is to test a condition and move on (characters,
// classes, literal text, assertions, back-references) is a "simple" node
// and tests it in step(). The other nodes (groups, alternation,
// repetition, look-ahead, start and end) record choices and undo
// information; the walk in engine.cc does that on an explicit stack of
// frames on the heap, dispatching on op(), so no C-stack depth grows with
// the subject. Dumping and node collection walk `next` chains iteratively
// for the same reason.
//
// The narrow node names (NFACharNode, ...) and the wide ones
// (NFACharUNode, ...) are aliases declared in pattern/node_names.h.
// Covered by tests/pattern/nodes_test.cc, tests/pattern/dump_test.cc.
#ifndef PATTERN_INTERNAL_NODES_H_
#define PATTERN_INTERNAL_NODES_H_

#include <set>
#include <string>
#include <vector>

#include "pattern/internal/char_set.h"
#include "pattern/node_names.h"
#include "pattern/traits.h"

namespace fcpattern {

template <class CharT>
class MatchState;

template <class CharT>
class Node {
 public:
  using Traits = PatternTraits<CharT>;
  using String = std::basic_string<CharT>;
  using State = MatchState<CharT>;

  // Returned by step() of a node that needs match() instead.
  static constexpr int kNotSimple = -2;

  // Successor; null at the end of a sequence. Not owned: the pattern owns
  // every node, and the graph has cycles (group loops).
  Node* next = nullptr;

  virtual ~Node() = default;

  // Adds this node and everything reachable from it to `nodes`.
  void collectNodes(std::set<Node*>& nodes);

  // What the walk does at this node.
  enum class Op : unsigned char {
    kSimple, kStart, kEnd, kOr, kLookAhead, kGroupHead, kGroupTail,
    kLoopPrologue, kLoop, kGreedy, kLazy, kPossessive
  };

  // Position of this node in its pattern's node list, set when the
  // pattern takes ownership; the walk's frames name nodes by it.
  int index = -1;

  // End position of the match of this node and everything after it, or -1
  // (the walk of engine.cc from this node, with the state's budgets).
  virtual int match(const String& subject, State& m, int p) const;

  // Prints this node and the nodes after it (Pattern::dump format).
  void dump(int indent) const;

  virtual bool isGroupHead() const { return false; }
  virtual bool isStartOfInput() const { return false; }

  // --- Engine internals ---

  // Simple nodes: the position after this node's condition, or -1.
  // Other nodes return kNotSimple.
  virtual int step(const String& subject, State& m, int p) const;
  bool isSimple() const { return op_ == Op::kSimple; }
  Op op() const { return op_; }

  // Single-character items (character, class): whether `c` is accepted,
  // and the first position in [p, stop) whose character is not (or stop),
  // which repetition uses to scan a run in one call.
  virtual bool isSingleChar() const { return false; }
  virtual bool acceptsChar(CharT) const { return false; }
  virtual int skipAccepted(const String& s, int p, int stop) const {
    while (p < stop && acceptsChar(s[p])) ++p;
    return p;
  }

  // Sub-graphs other than `next` (quantifier inner, branches, ...).
  virtual void subgraphs(std::vector<Node*>&) const {}

  // Class name as printed by dump: "NFA" + kind + "Node" / "UNode".
  virtual const char* kind() const = 0;
  std::string typeName() const;

 protected:
  explicit Node(Op op) : op_(op) {}
  // Prints this node's own lines (and its sub-graphs) for dump(); returns
  // whether the dump continues with `next`.
  virtual bool dumpSelf(int indent) const;
  static void dumpLabel(int indent, const char* label);
  static std::string bytes(const String& s) { return Traits::toBytes(s); }

 private:
  const Op op_;
};

// ---- Simple nodes ----------------------------------------------------

template <class CharT>
class CharNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit CharNode(CharT c) : Node<CharT>(Node<CharT>::Op::kSimple), ch(c) {}
  int step(const String& s, State& m, int p) const override;
  bool isSingleChar() const override { return true; }
  bool acceptsChar(CharT c) const override { return c == ch; }
  int skipAccepted(const String& s, int p, int stop) const override {
    while (p < stop && s[p] == ch) ++p;
    return p;
  }
  const char* kind() const override { return "Char"; }
  const CharT ch;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class CICharNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  using Traits = PatternTraits<CharT>;
  // Stores the lower-case form of `c`.
  explicit CICharNode(CharT c) : Node<CharT>(Node<CharT>::Op::kSimple), ch(Traits::lower(c)) {}
  int step(const String& s, State& m, int p) const override;
  bool isSingleChar() const override { return true; }
  bool acceptsChar(CharT c) const override { return Traits::lower(c) == ch; }
  const char* kind() const override { return "CIChar"; }
  const CharT ch;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class ClassNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  ClassNode(const String& memberText, bool inv)
      : Node<CharT>(Node<CharT>::Op::kSimple), inverted(inv), members(memberText) {}
  int step(const String& s, State& m, int p) const override;
  bool isSingleChar() const override { return true; }
  bool acceptsChar(CharT c) const override {
    return members.contains(c) != inverted;
  }
  int skipAccepted(const String& s, int p, int stop) const override {
    if (inverted && members.size() == 0) return stop;  // "." with dot-all
    while (p < stop && members.contains(s[p]) != inverted) ++p;
    return p;
  }
  const char* kind() const override { return "Class"; }
  const bool inverted;
  const CharSet<CharT> members;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class CIClassNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  using Traits = PatternTraits<CharT>;
  // Stores the lower-case form of every member.
  CIClassNode(const String& memberText, bool inv)
      : Node<CharT>(Node<CharT>::Op::kSimple), inverted(inv), members(lowered(memberText)) {}
  int step(const String& s, State& m, int p) const override;
  bool isSingleChar() const override { return true; }
  bool acceptsChar(CharT c) const override {
    return members.contains(Traits::lower(c)) != inverted;
  }
  const char* kind() const override { return "CIClass"; }
  const bool inverted;
  const CharSet<CharT> members;

 protected:
  bool dumpSelf(int indent) const override;

 private:
  static String lowered(String text) {
    for (CharT& c : text) c = Traits::lower(c);
    return text;
  }
};

template <class CharT>
class QuoteNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit QuoteNode(const String& t) : Node<CharT>(Node<CharT>::Op::kSimple), text(t) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "Quote"; }
  const String text;

 protected:
  bool dumpSelf(int indent) const override;
};

// Compares as many characters at p as its text has, without regard to case.
template <class CharT>
class CIQuoteNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit CIQuoteNode(const String& t) : Node<CharT>(Node<CharT>::Op::kSimple), text(t) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "CIQuote"; }
  const String text;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class SubStartNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  SubStartNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "SubStart"; }
};

// Ends a branch or an inner sequence; with no successor the match of the
// sequence ends here.
template <class CharT>
class AcceptNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  AcceptNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "Accept"; }
};

// Literal text before the position ("(?<=ab)", "(?<!ab)"); empty and
// positive it always succeeds (inline flag groups).
template <class CharT>
class LookBehindNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  LookBehindNode(const String& t, bool pos)
      : Node<CharT>(Node<CharT>::Op::kSimple), positive(pos), text(t) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "LookBehind"; }
  const bool positive;
  const String text;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class StartOfLineNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  StartOfLineNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "StartOfLine"; }
};

template <class CharT>
class EndOfLineNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  EndOfLineNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "EndOfLine"; }
};

template <class CharT>
class StartOfInputNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  StartOfInputNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  bool isStartOfInput() const override { return true; }
  const char* kind() const override { return "StartOfInput"; }
};

template <class CharT>
class EndOfInputNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit EndOfInputNode(bool allow)
      : Node<CharT>(Node<CharT>::Op::kSimple), allowTerminator(allow) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "EndOfInput"; }
  // "\\Z": also before a final "\n", "\r" or "\r\n".
  const bool allowTerminator;

 protected:
  bool dumpSelf(int indent) const override;
};

// "\\G": the position where the current search began.
template <class CharT>
class EndOfMatchNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  EndOfMatchNode() : Node<CharT>(Node<CharT>::Op::kSimple) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "EndOfMatch"; }
};

// Word characters are the ASCII letters; at the end of the subject both
// "\\b" and "\\B" succeed.
template <class CharT>
class WordBoundaryNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit WordBoundaryNode(bool b) : Node<CharT>(Node<CharT>::Op::kSimple), boundary(b) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "WordBoundary"; }
  const bool boundary;

 protected:
  bool dumpSelf(int indent) const override;
};

// Back-reference. A group that did not take part, captured nothing, or
// does not exist in the pattern matches the empty string.
template <class CharT>
class ReferenceNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit ReferenceNode(int g) : Node<CharT>(Node<CharT>::Op::kSimple), group(g) {}
  int step(const String& s, State& m, int p) const override;
  const char* kind() const override { return "Reference"; }
  const int group;

 protected:
  bool dumpSelf(int indent) const override;
};

// ---- Nodes that act after their continuation ---------------------------

// First node of every pattern: records the start of group 0; in search
// mode tries every position from p to the end of the subject.
template <class CharT>
class StartNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  StartNode() : Node<CharT>(Node<CharT>::Op::kStart) {}
  const char* kind() const override { return "Start"; }
};

// Last node of every pattern: records the end of group 0; in whole mode
// accepts only the end of the subject.
template <class CharT>
class EndNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  EndNode() : Node<CharT>(Node<CharT>::Op::kEnd) {}
  const char* kind() const override { return "End"; }
};

// Alternation; `next` is unused, each branch ends in the common accept node.
template <class CharT>
class OrNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  OrNode(Node<CharT>* one, Node<CharT>* two)
      : Node<CharT>(Node<CharT>::Op::kOr), first(one), second(two) {}
  void subgraphs(std::vector<Node<CharT>*>& out) const override {
    out.push_back(first);
    out.push_back(second);
  }
  const char* kind() const override { return "Or"; }
  Node<CharT>* const first;
  Node<CharT>* const second;

 protected:
  bool dumpSelf(int indent) const override;
};

// Capturing groups [captureFrom, captureTo) lie inside the look-ahead;
// when the node fails, their positions are put back.
template <class CharT>
class LookAheadNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  LookAheadNode(Node<CharT>* in, bool pos, int from = 0, int to = 0)
      : Node<CharT>(Node<CharT>::Op::kLookAhead),
        positive(pos), inner(in), captureFrom(from), captureTo(to) {}
  void subgraphs(std::vector<Node<CharT>*>& out) const override {
    out.push_back(inner);
  }
  const char* kind() const override { return "LookAhead"; }
  const bool positive;
  Node<CharT>* const inner;
  const int captureFrom;
  const int captureTo;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class GroupHeadNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit GroupHeadNode(int g) : Node<CharT>(Node<CharT>::Op::kGroupHead), group(g) {}
  bool isGroupHead() const override { return true; }
  const char* kind() const override { return "GroupHead"; }
  const int group;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class GroupTailNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit GroupTailNode(int g) : Node<CharT>(Node<CharT>::Op::kGroupTail), group(g) {}
  const char* kind() const override { return "GroupTail"; }
  const int group;

 protected:
  bool dumpSelf(int indent) const override;
};

// Sets up the loop counters of a quantified group; `next` is the loop node.
template <class CharT>
class GroupLoopPrologueNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  explicit GroupLoopPrologueNode(int g) : Node<CharT>(Node<CharT>::Op::kLoopPrologue), group(g) {}
  const char* kind() const override { return "GroupLoopPrologue"; }
  const int group;

 protected:
  bool dumpSelf(int indent) const override;
};

// Repetition of a group. The body is the group's first node (its head, or
// the alternation whose branches each begin with the head); the group's
// tail leads back into this node. An iteration that consumed nothing ends
// the loop.
template <class CharT>
class GroupLoopNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  enum Kind { kGreedy = 0, kLazy = 1, kPossessive = 2 };
  GroupLoopNode(int g, int min, int max, int k, Node<CharT>* b)
      : Node<CharT>(Node<CharT>::Op::kLoop),
        group(g), minimum(min), maximum(max), type(k), body(b) {}
  void subgraphs(std::vector<Node<CharT>*>& out) const override {
    out.push_back(body);
  }
  const char* kind() const override { return "GroupLoop"; }
  const int group;
  const int minimum;
  const int maximum;
  const int type;
  Node<CharT>* const body;

 protected:
  bool dumpSelf(int indent) const override;
};

// Repetition of one item; `inner` is followed by its own accept node, so
// stepping through it gives the end of one repetition. Every item that can
// be repeated (character, class, literal text, back-reference, assertion)
// is a simple node and consumes the same width on each repetition at a
// given match state, so the repetitions are scanned iteratively and the
// continuation is tried from each candidate end, with the results of one
// step per repetition. Only the atomic group (a possessive (1, 1) node)
// has an inner sequence with other nodes; the walk runs that one as a
// nested sub-match on its own stack.
template <class CharT>
class QuantifierNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  using Op = typename Node<CharT>::Op;
  void subgraphs(std::vector<Node<CharT>*>& out) const override {
    out.push_back(inner);
  }
  const int minimum;
  const int maximum;
  Node<CharT>* const inner;

  // --- Engine internals, for an inner sequence of simple nodes ---
  // The single-character item that must match right after the repetition
  // (past group boundaries), or null; set once the graph is complete. A
  // greedy repetition of width one gives back characters only down to a
  // position where it can match.
  const Node<CharT>* follow = nullptr;
  void findFollow();
  // Whether every node of the inner sequence is simple.
  bool simpleInner() const;
  // The shared minimum part: the position after `minimum` repetitions,
  // or -1. A repetition that consumes nothing ends it early.
  int minimumPart(const String& s, State& m, int p) const;
  // One repetition at p: its end, or -1.
  int once(const String& s, State& m, int p) const;
  // Up to `limit` further repetitions from p; returns how many matched and
  // sets `width` to the width of each (0 when none matched).
  int scan(const String& s, State& m, int p, int limit, int& width) const;

 protected:
  QuantifierNode(Op op, int min, int max, Node<CharT>* in)
      : Node<CharT>(op),
        minimum(min < 0 ? 0 : min), maximum(max), inner(in),
        singleChar_(in->isSingleChar()) {}
  bool dumpSelf(int indent) const override;
  const bool singleChar_;
};

template <class CharT>
class GreedyQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  GreedyQuantifierNode(int min, int max, Node<CharT>* in)
      : QuantifierNode<CharT>(Node<CharT>::Op::kGreedy, min, max, in) {}
  const char* kind() const override { return "GreedyQuantifier"; }
};

template <class CharT>
class LazyQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  LazyQuantifierNode(int min, int max, Node<CharT>* in)
      : QuantifierNode<CharT>(Node<CharT>::Op::kLazy, min, max, in) {}
  const char* kind() const override { return "LazyQuantifier"; }
};

// Also the atomic group "(?>...)" (1, 1), whose inner sequence may hold
// capturing groups [captureFrom, captureTo); when the node fails, their
// positions are put back.
template <class CharT>
class PossessiveQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::State;
  PossessiveQuantifierNode(int min, int max, Node<CharT>* in, int from = 0,
                           int to = 0)
      : QuantifierNode<CharT>(Node<CharT>::Op::kPossessive, min, max, in),
        captureFrom(from), captureTo(to) {}
  const char* kind() const override { return "PossessiveQuantifier"; }
  const int captureFrom;
  const int captureTo;
};

}  // namespace fcpattern

#endif  // PATTERN_INTERNAL_NODES_H_
