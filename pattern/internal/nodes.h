// The node graph of a compiled pattern.
//
// A pattern is a graph of node objects that a matcher walks depth first
// with backtracking: a node tests its condition at a position and hands
// the rest of the match to its successor; the end position of the whole
// remaining match, or -1, travels back up. Nodes are immutable after
// compilation; all match state lives in the matcher.
//
// To keep the call depth small, a node whose only job is to test a
// condition and move on (characters, classes, literal text, assertions,
// back-references) is a "simple" node: the matcher steps over a run of
// them in a loop (step()). Only nodes that must act after their
// continuation returns (groups, alternation, repetition, look-ahead, start
// and end) cost a nested call (match()). Dumping and node collection walk
// `next` chains iteratively for the same reason.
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
class BasicMatcher;

template <class CharT>
class Node {
 public:
  using Traits = PatternTraits<CharT>;
  using String = std::basic_string<CharT>;
  using Matcher = BasicMatcher<CharT>;

  // Returned by step() of a node that needs match() instead.
  static constexpr int kNotSimple = -2;

  // Successor; null at the end of a sequence. Not owned: the pattern owns
  // every node, and the graph has cycles (group loops).
  Node* next = nullptr;

  virtual ~Node() = default;

  // Adds this node and everything reachable from it to `nodes`.
  void collectNodes(std::set<Node*>& nodes);

  // End position of the match of this node and everything after it, or -1.
  virtual int match(const String& subject, Matcher& m, int p) const;

  // Prints this node and the nodes after it (Pattern::dump format).
  void dump(int indent) const;

  virtual bool isGroupHead() const { return false; }
  virtual bool isStartOfInput() const { return false; }

  // --- Engine internals ---

  // Simple nodes: the position after this node's condition, or -1.
  // Other nodes return kNotSimple.
  virtual int step(const String& subject, Matcher& m, int p) const;
  bool isSimple() const { return simple_; }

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
  explicit Node(bool simple) : simple_(simple) {}
  // Prints this node's own lines (and its sub-graphs) for dump(); returns
  // whether the dump continues with `next`.
  virtual bool dumpSelf(int indent) const;
  static void dumpLabel(int indent, const char* label);
  static std::string bytes(const String& s) { return Traits::toBytes(s); }

 private:
  const bool simple_;
};

// ---- Simple nodes ----------------------------------------------------

template <class CharT>
class CharNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  explicit CharNode(CharT c) : Node<CharT>(true), ch(c) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  using Traits = PatternTraits<CharT>;
  // Stores the lower-case form of `c`.
  explicit CICharNode(CharT c) : Node<CharT>(true), ch(Traits::lower(c)) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  ClassNode(const String& memberText, bool inv)
      : Node<CharT>(true), inverted(inv), members(memberText) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  using Traits = PatternTraits<CharT>;
  // Stores the lower-case form of every member.
  CIClassNode(const String& memberText, bool inv)
      : Node<CharT>(true), inverted(inv), members(lowered(memberText)) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit QuoteNode(const String& t) : Node<CharT>(true), text(t) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit CIQuoteNode(const String& t) : Node<CharT>(true), text(t) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "CIQuote"; }
  const String text;

 protected:
  bool dumpSelf(int indent) const override;
};

template <class CharT>
class SubStartNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  SubStartNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "SubStart"; }
};

// Ends a branch or an inner sequence; with no successor the match of the
// sequence ends here.
template <class CharT>
class AcceptNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  AcceptNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "Accept"; }
};

// Literal text before the position ("(?<=ab)", "(?<!ab)"); empty and
// positive it always succeeds (inline flag groups).
template <class CharT>
class LookBehindNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  LookBehindNode(const String& t, bool pos)
      : Node<CharT>(true), positive(pos), text(t) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  StartOfLineNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "StartOfLine"; }
};

template <class CharT>
class EndOfLineNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  EndOfLineNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "EndOfLine"; }
};

template <class CharT>
class StartOfInputNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  StartOfInputNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  bool isStartOfInput() const override { return true; }
  const char* kind() const override { return "StartOfInput"; }
};

template <class CharT>
class EndOfInputNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  explicit EndOfInputNode(bool allow)
      : Node<CharT>(true), allowTerminator(allow) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  EndOfMatchNode() : Node<CharT>(true) {}
  int step(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "EndOfMatch"; }
};

// Word characters are the ASCII letters; at the end of the subject both
// "\\b" and "\\B" succeed.
template <class CharT>
class WordBoundaryNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  explicit WordBoundaryNode(bool b) : Node<CharT>(true), boundary(b) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit ReferenceNode(int g) : Node<CharT>(true), group(g) {}
  int step(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  StartNode() : Node<CharT>(false) {}
  int match(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "Start"; }
};

// Last node of every pattern: records the end of group 0; in whole mode
// accepts only the end of the subject.
template <class CharT>
class EndNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  EndNode() : Node<CharT>(false) {}
  int match(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "End"; }
};

// Alternation; `next` is unused, each branch ends in the common accept node.
template <class CharT>
class OrNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  OrNode(Node<CharT>* one, Node<CharT>* two)
      : Node<CharT>(false), first(one), second(two) {}
  int match(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  LookAheadNode(Node<CharT>* in, bool pos, int from = 0, int to = 0)
      : Node<CharT>(false),
        positive(pos), inner(in), captureFrom(from), captureTo(to) {}
  int match(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit GroupHeadNode(int g) : Node<CharT>(false), group(g) {}
  int match(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit GroupTailNode(int g) : Node<CharT>(false), group(g) {}
  int match(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  explicit GroupLoopPrologueNode(int g) : Node<CharT>(false), group(g) {}
  int match(const String& s, Matcher& m, int p) const override;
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
  using typename Node<CharT>::Matcher;
  enum Kind { kGreedy = 0, kLazy = 1, kPossessive = 2 };
  GroupLoopNode(int g, int min, int max, int k, Node<CharT>* b)
      : Node<CharT>(false),
        group(g), minimum(min), maximum(max), type(k), body(b) {}
  int match(const String& s, Matcher& m, int p) const override;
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
// matching it returns the end of one repetition. Every item that can be
// repeated (character, class, literal text, back-reference, assertion)
// consumes the same width on each repetition at a given match state, so
// the repetitions are scanned iteratively and the continuation is tried
// from each candidate end, with the results of one nested call per
// repetition but none of its stack use.
template <class CharT>
class QuantifierNode : public Node<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  void subgraphs(std::vector<Node<CharT>*>& out) const override {
    out.push_back(inner);
  }
  const int minimum;
  const int maximum;
  Node<CharT>* const inner;

 protected:
  QuantifierNode(int min, int max, Node<CharT>* in)
      : Node<CharT>(false),
        minimum(min < 0 ? 0 : min), maximum(max), inner(in),
        singleChar_(in->isSingleChar()) {}
  bool dumpSelf(int indent) const override;
  // The shared minimum part: the position after `minimum` repetitions,
  // or -1. A repetition that consumes nothing ends it early.
  int minimumPart(const String& s, Matcher& m, int p) const;
  // One repetition at p: its end, or -1.
  int once(const String& s, Matcher& m, int p) const;
  // Up to `limit` further repetitions from p; returns how many matched and
  // sets `width` to the width of each (0 when none matched).
  int scan(const String& s, Matcher& m, int p, int limit, int& width) const;
  const bool singleChar_;
};

template <class CharT>
class GreedyQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  GreedyQuantifierNode(int min, int max, Node<CharT>* in)
      : QuantifierNode<CharT>(min, max, in) {}
  int match(const String& s, Matcher& m, int p) const override;
  // Continues the repetition at p after `count` repetitions: the longest
  // run first, then each shorter one.
  int matchMore(const String& s, Matcher& m, int p, int count) const;
  const char* kind() const override { return "GreedyQuantifier"; }
};

template <class CharT>
class LazyQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  LazyQuantifierNode(int min, int max, Node<CharT>* in)
      : QuantifierNode<CharT>(min, max, in) {}
  int match(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "LazyQuantifier"; }
};

// Also the atomic group "(?>...)" (1, 1), whose inner sequence may hold
// capturing groups [captureFrom, captureTo); when the node fails, their
// positions are put back.
template <class CharT>
class PossessiveQuantifierNode : public QuantifierNode<CharT> {
 public:
  using typename Node<CharT>::String;
  using typename Node<CharT>::Matcher;
  PossessiveQuantifierNode(int min, int max, Node<CharT>* in, int from = 0,
                           int to = 0)
      : QuantifierNode<CharT>(min, max, in), captureFrom(from), captureTo(to) {}
  int match(const String& s, Matcher& m, int p) const override;
  const char* kind() const override { return "PossessiveQuantifier"; }
  const int captureFrom;
  const int captureTo;
};

}  // namespace fcpattern

#endif  // PATTERN_INTERNAL_NODES_H_
