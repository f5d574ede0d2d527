// Compiler: turns pattern text into the node graph of a BasicPattern.
//
// One recursive-descent parser: parseSequence reads a sequence of items up
// to "|", ")" or the end and calls itself for groups and for the remaining
// alternatives; classes and escapes are reduced to member texts
// (classes.cc). A syntax error is reported on standard error, once at the
// error and once more at each enclosing group level, and compilation then
// yields no pattern. Nesting (groups, alternatives, classes, named
// references) deeper than kMaxNesting levels, named references nested
// deeper than kMaxNamedDepth, and a graph of more than kMaxNodes nodes are
// syntax errors too, reported once: this bounds the compiler's stack and
// memory for any pattern text and for cyclic named patterns.
// Covered by tests/pattern/compiler_test.cc, tests/pattern/classes_test.cc,
// tests/pattern/errors_test.cc.
#ifndef PATTERN_INTERNAL_COMPILER_H_
#define PATTERN_INTERNAL_COMPILER_H_

#include <map>
#include <string>

#include "pattern/basic_pattern.h"
#include "pattern/internal/nodes.h"

namespace fcpattern {

template <class CharT>
class Compiler {
 public:
  using Traits = PatternTraits<CharT>;
  using String = std::basic_string<CharT>;
  using Pattern = BasicPattern<CharT>;
  using NodeType = Node<CharT>;

  static constexpr int kMaxNesting = 2000;
  // Named references inside named patterns: each insertion parses a whole
  // pattern text, so the bound is much lower.
  static constexpr int kMaxNamedDepth = 100;
  static constexpr size_t kMaxNodes = size_t{1} << 20;

  // A stored "{name}" pattern.
  struct NamedPattern {
    String text;
    unsigned long flags;
  };

  explicit Compiler(Pattern& pattern);

  // Builds the graph into the pattern; false after a syntax error.
  bool build();

 private:
  // What a call of parseSequence parses.
  enum class Seq {
    kTop,            // the whole pattern
    kNamed,          // the text of a named pattern
    kCapture,        // "(" ... ")"
    kNonCapture,     // "(?:" ... ")", "(?flags:" ... ")"
    kLookAhead,      // "(?=" ... ")"
    kNegLookAhead,   // "(?!" ... ")"
    kAtomic,         // "(?>" ... ")"
  };
  enum class Quantifier { kNone, kFound, kError };
  struct Bounds {
    int minimum = 0;
    int maximum = 0;
    int type = 0;  // 0 greedy, 1 lazy, 2 possessive
  };
  // The result of parseEscape: a member text and its marks.
  struct Escape {
    String members;
    bool negated = false;
    bool quote = false;  // "\\Q": literal text follows
  };

  // Counts one level of recursion for the nesting bound.
  class NestingLevel {
   public:
    explicit NestingLevel(int& n) : n_(n) { ++n_; }
    ~NestingLevel() { --n_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

   private:
    int& n_;
  };

  // Sequences and groups (compiler.cc).
  NodeType* parseSequence(Seq kind, bool alternatives, int group,
                          NodeType*& last);
  NodeType* closeGroup(Seq kind, int group, int firstInnerGroup,
                       NodeType* head, NodeType* cur, NodeType*& last);
  NodeType* parseGroup(NodeType*& last);
  NodeType* parseInlineFlags(NodeType*& last);
  NodeType* parseItem(CharT c, NodeType*& last);
  NodeType* parseEscapeItem();
  NodeType* parseQuantifier(NodeType* item);
  NodeType* parseGroupQuantifier(NodeType* head, NodeType* tail, int group,
                                 NodeType*& last);
  Quantifier readQuantifier(Bounds& bounds);
  Quantifier parseBraces(Bounds& bounds);
  NodeType* parseBackReference();
  NodeType* parseQuote();
  NodeType* parseLookBehind(bool positive);
  NodeType* parseNamedReference(NodeType*& last);

  // Character classes and escapes (classes.cc).
  String parseClass();
  Escape parseEscape();
  String parseNamedClass();
  String parseHexEscape();
  String parseOctalEscape();
  String classRange(CharT from, CharT to);
  String classComplement(const String& text) const;
  static String classUnion(const String& a, const String& b);
  static String classIntersection(const String& a, const String& b);

  void reportSyntaxError();
  bool atEnd() const { return pos_ >= text_.size(); }
  CharT peek() const { return text_[pos_]; }
  bool ignoreCase() const { return (flags_ & PATTERN_IGNORE_CASE) != 0; }

  template <class N, class... Args>
  N* make(Args&&... args);

  Pattern& pattern_;
  // The text being parsed: the pattern's, or a named pattern's while it is
  // being inserted.
  String text_;
  size_t pos_ = 0;
  unsigned long flags_;
  bool failed_ = false;
  int nesting_ = 0;
  int namedDepth_ = 0;
  // Set with the nesting or node-count error: nothing more is parsed or
  // reported below the enclosing group levels.
  bool tooLarge_ = false;
};

// The process-wide named-pattern table of one engine (compiler.cc).
template <class CharT>
std::map<std::basic_string<CharT>, typename Compiler<CharT>::NamedPattern>&
namedPatternTable();

}  // namespace fcpattern

#endif  // PATTERN_INTERNAL_COMPILER_H_
