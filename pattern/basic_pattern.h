// BasicPattern: one compiled regular expression, with the process-wide
// pattern cache and named-pattern table, and the one-call operations.
//
// `Pattern` (bytes) and `UPattern` (wide text) in pattern/pattern.h are
// this template over char and wchar_t. Covered by
// tests/pattern/compiler_test.cc and tests/pattern/matcher_test.cc.
#ifndef PATTERN_BASIC_PATTERN_H_
#define PATTERN_BASIC_PATTERN_H_

#include <memory>
#include <string>
#include <vector>

#include "pattern/matcher.h"
#include "pattern/node_names.h"

// Compile flags; a flags word is their bitwise OR.
constexpr unsigned long PATTERN_IGNORE_CASE = 1;  // inline "i"
constexpr unsigned long PATTERN_LITERAL = 2;      // the text is one literal
constexpr unsigned long PATTERN_DOT_ALL = 4;      // inline "s"
constexpr unsigned long PATTERN_MULTILINE = 8;    // inline "m"
constexpr unsigned long PATTERN_UNIX_LINES = 16;  // inline "d"

namespace fcpattern {

template <class CharT>
class Compiler;

template <class CharT>
class BasicPattern {
 public:
  using String = std::basic_string<CharT>;
  using Matcher = BasicMatcher<CharT>;
  using NodeType = Node<CharT>;

  // Text and start position of one match; ("", -1) when there is none.
  struct MatchText {
    String text;
    int position;
  };

  // A new pattern, or null after a syntax error (reported on the standard
  // error stream). The caller deletes it.
  static BasicPattern* compile(const String& text, unsigned long flags = 0);
  // The same, owned by the returned pointer.
  static std::unique_ptr<BasicPattern> compileOwned(const String& text,
                                                    unsigned long flags = 0) {
    return std::unique_ptr<BasicPattern>(compile(text, flags));
  }
  // The cached pattern for `text` (compiled with `flags` on first use;
  // later flags are not compared); null when it does not compile. Owned
  // by the cache.
  static BasicPattern* cachedPattern(const String& text,
                                     unsigned long flags = 0);
  static void clearPatternCache();
  // Makes "{name}" insert `text` in later patterns; false (and nothing
  // changed) when `text` does not compile.
  static bool defineNamedPattern(const String& name, const String& text,
                                 unsigned long flags = 0);
  static void clearNamedPatterns();

  // One-call forms: compile, run, delete; an empty result when the pattern
  // does not compile.
  static bool matchesText(const String& pattern, const String& subject,
                          unsigned long flags = 0);
  static std::vector<String> findAllTexts(const String& pattern,
                                          const String& subject,
                                          unsigned long flags = 0);
  static std::vector<String> splitText(const String& pattern,
                                       const String& subject, bool keepEmpty,
                                       int limit, unsigned long flags = 0);
  static String replaceAll(const String& pattern, const String& subject,
                           const String& replacement, unsigned long flags = 0);
  // Match number n (0 = first).
  static MatchText nthMatch(const String& pattern, const String& subject,
                            int n, unsigned long flags = 0);

  ~BasicPattern();
  BasicPattern(const BasicPattern&) = delete;
  BasicPattern& operator=(const BasicPattern&) = delete;

  // A new matcher over a copy of `subject`; the caller deletes it before
  // the pattern.
  Matcher* makeMatcher(const String& subject) const;
  // The same, owned by the returned pointer.
  std::unique_ptr<Matcher> makeMatcherOwned(const String& subject) const {
    return std::unique_ptr<Matcher>(makeMatcher(subject));
  }

  // Member forms over the pattern's built-in matcher (not for concurrent
  // use on one pattern).
  bool matches(const String& subject);
  std::vector<String> findAll(const String& subject);
  // The pieces between matches; limit 0 means no limit.
  std::vector<String> split(const String& subject, bool keepEmpty = false,
                            int limit = 0);
  // `subject` with each match replaced by expandReferences(replacement).
  String replace(const String& subject, const String& replacement);

  // Prints the node graph on standard output.
  void dump() const;

  const String& text() const { return text_; }
  unsigned long flags() const { return flags_; }
  // Capturing groups, group 0 included.
  int groupCount() const { return groupCount_; }
  // Non-capturing groups (positive).
  int nonCapturingCount() const { return -nonCapturingCount_; }
  const NodeType* head() const { return head_; }
  // Every node of the graph, in the order made.
  const std::vector<NodeType*>& nodes() const { return nodes_; }

  // Takes ownership of a node the compiler made.
  NodeType* registerNode(NodeType* node);

 private:
  friend class Compiler<CharT>;
  BasicPattern(const String& text, unsigned long flags);
  // The built-in matcher, set to `subject`.
  Matcher& builtInMatcher(const String& subject);

  std::vector<NodeType*> nodes_;
  Matcher* matcher_ = nullptr;  // made on first use
  NodeType* head_ = nullptr;
  String text_;
  unsigned long flags_;
  int groupCount_ = 0;
  // Zero or negative: minus the number of non-capturing groups.
  int nonCapturingCount_ = 0;
};

}  // namespace fcpattern

#endif  // PATTERN_BASIC_PATTERN_H_
