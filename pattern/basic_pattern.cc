// BasicPattern: compile, the pattern cache and named-pattern table, the
// member operations over the built-in matcher and the one-call forms.
// Covered by tests/pattern/compiler_test.cc and
// tests/pattern/matcher_test.cc.
#include "pattern/basic_pattern.h"

#include <climits>
#include <cstdio>
#include <map>
#include <memory>

#include "pattern/internal/compiler.h"
#include "pattern/internal/nodes.h"

namespace fcpattern {

namespace {

// The pattern cache of one engine; cached patterns are deleted at exit.
template <class CharT>
class PatternCache {
 public:
  // Runs at program exit for the function-local static. Pointers from cachedPattern dangle after
  // that, or after clear.
  ~PatternCache() { clear(); }
  void clear() {
    for (auto& entry : patterns) delete entry.second;
    patterns.clear();
  }
  // Keyed by text only. A text that failed to compile is stored as null, and deleting null does
  // nothing.
  std::map<std::basic_string<CharT>, BasicPattern<CharT>*> patterns;
};

template <class CharT>
PatternCache<CharT>& patternCache() {
  // There is one cache per character type, built on first use. The map itself is used without any
  // lock.
  static PatternCache<CharT> cache;
  return cache;
}

}  // namespace

template <class CharT>
BasicPattern<CharT>::BasicPattern(const String& text, unsigned long flags)
    : text_(text), flags_(flags) {}

template <class CharT>
BasicPattern<CharT>::~BasicPattern() {
  // The pattern owns its built-in matcher and every registered node. Matchers from makeMatcher are
  // not tracked and must be deleted first.
  delete matcher_;
  for (NodeType* node : nodes_) delete node;
}

template <class CharT>
BasicPattern<CharT>* BasicPattern<CharT>::compile(const String& text,
                                                  unsigned long flags) {
  // If build fails, the unique_ptr deletes the partly built pattern together with every node
  // already registered.
  std::unique_ptr<BasicPattern> pattern(new BasicPattern(text, flags));
  Compiler<CharT> compiler(*pattern);
  if (!compiler.build()) return nullptr;
  // Only after a successful build, each greedy quantifier gets findFollow, in the order the nodes
  // were made.
  for (NodeType* node : pattern->nodes_)
    if (node->op() == NodeType::Op::kGreedy)
      static_cast<QuantifierNode<CharT>*>(node)->findFollow();
  return pattern.release();
}

template <class CharT>
BasicPattern<CharT>* BasicPattern<CharT>::cachedPattern(const String& text,
                                                        unsigned long flags) {
  auto& patterns = patternCache<CharT>().patterns;
  auto found = patterns.find(text);
  if (found != patterns.end()) return found->second;
  // A failed compile is stored as null too, so asking again returns null without compiling again.
  BasicPattern* pattern = compile(text, flags);
  patterns[text] = pattern;
  return pattern;
}

template <class CharT>
void BasicPattern<CharT>::clearPatternCache() {
  patternCache<CharT>().clear();
}

template <class CharT>
bool BasicPattern<CharT>::defineNamedPattern(const String& name,
                                             const String& text,
                                             unsigned long flags) {
  // The trial pattern only checks the syntax and is deleted at once. The table keeps the text and
  // flags, and redefining a name replaces its entry.
  std::unique_ptr<BasicPattern> trial(compile(text, flags));
  if (!trial) return false;
  namedPatternTable<CharT>()[name] = {text, flags};
  return true;
}

template <class CharT>
void BasicPattern<CharT>::clearNamedPatterns() {
  namedPatternTable<CharT>().clear();
}

template <class CharT>
typename BasicPattern<CharT>::NodeType* BasicPattern<CharT>::registerNode(
    NodeType* node) {
  // A node's index equals its position in nodes_, starting at 0.
  node->index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  return node;
}

template <class CharT>
typename BasicPattern<CharT>::Matcher* BasicPattern<CharT>::makeMatcher(
    const String& subject) const {
  return new Matcher(this, subject);
}

// The built-in matcher is made on first use: most patterns only ever run
// through matchers of their own.
template <class CharT>
typename BasicPattern<CharT>::Matcher& BasicPattern<CharT>::builtInMatcher(
    const String& subject) {
  // Each member call resets the subject here, so one call's match state does not carry into the
  // next.
  if (matcher_ == nullptr) matcher_ = new Matcher(this, String());
  matcher_->setSubject(subject);
  return *matcher_;
}

template <class CharT>
bool BasicPattern<CharT>::matches(const String& subject) {
  Matcher& m = builtInMatcher(subject);
  return m.matchesWhole();
}

template <class CharT>
std::vector<typename BasicPattern<CharT>::String> BasicPattern<CharT>::findAll(
    const String& subject) {
  Matcher& m = builtInMatcher(subject);
  return m.findAllTexts();
}

template <class CharT>
std::vector<typename BasicPattern<CharT>::String> BasicPattern<CharT>::split(
    const String& subject, bool keepEmpty, int limit) {
  // 0 means no limit. A negative limit fails the loop test at once, so only the tail from position
  // 0 is returned: the whole subject, or nothing when the subject is empty.
  if (limit == 0) limit = INT_MAX;
  Matcher& m = builtInMatcher(subject);
  std::vector<String> pieces;
  int last = 0;
  // With pattern "," over "a,,b": keepEmpty false gives ["a","b"], because the second comma starts
  // at last and is skipped. keepEmpty true gives ["a","","b"].
  while (static_cast<long long>(pieces.size()) < limit && m.findNext()) {
    const int from = m.groupStart(0);
    const int to = m.groupEnd(0);
    if (from == 0 && keepEmpty) pieces.push_back(String());
    // With keepEmpty false, an empty match is dropped without moving last.
    if (from == to && !keepEmpty) continue;
    if (from > last || keepEmpty) pieces.push_back(subject.substr(last, from - last));
    last = to;
  }
  // The tail after the last match is added only if it is non-empty, so "a," split on "," gives
  // ["a"] even with keepEmpty.
  if (last < static_cast<int>(subject.size())) pieces.push_back(subject.substr(last));
  return pieces;
}

template <class CharT>
typename BasicPattern<CharT>::String BasicPattern<CharT>::replace(
    const String& subject, const String& replacement) {
  Matcher& m = builtInMatcher(subject);
  String out;
  int last = 0;
  while (m.findNext()) {
    const int from = m.groupStart(0);
    // Appends the text since the previous match, then the expanded replacement. For example, "x"
    // replaced by "-" over "axbx" gives "a-b-".
    out += subject.substr(last, from - last);
    out += m.expandReferences(replacement);
    last = m.groupEnd(0);
  }
  // The remaining tail; with no match at all, the subject comes back unchanged.
  out += subject.substr(last);
  return out;
}

template <class CharT>
bool BasicPattern<CharT>::matchesText(const String& pattern,
                                      const String& subject,
                                      unsigned long flags) {
  // A compile failure gives false. The temporary pattern and its built-in matcher are deleted on
  // return.
  std::unique_ptr<BasicPattern> p(compile(pattern, flags));
  return p && p->matches(subject);
}

template <class CharT>
std::vector<typename BasicPattern<CharT>::String>
BasicPattern<CharT>::findAllTexts(const String& pattern, const String& subject,
                                  unsigned long flags) {
  std::unique_ptr<BasicPattern> p(compile(pattern, flags));
  if (!p) return {};
  return p->findAll(subject);
}

template <class CharT>
std::vector<typename BasicPattern<CharT>::String>
BasicPattern<CharT>::splitText(const String& pattern, const String& subject,
                               bool keepEmpty, int limit, unsigned long flags) {
  std::unique_ptr<BasicPattern> p(compile(pattern, flags));
  if (!p) return {};
  return p->split(subject, keepEmpty, limit);
}

template <class CharT>
typename BasicPattern<CharT>::String BasicPattern<CharT>::replaceAll(
    const String& pattern, const String& subject, const String& replacement,
    unsigned long flags) {
  std::unique_ptr<BasicPattern> p(compile(pattern, flags));
  if (!p) return String();
  return p->replace(subject, replacement);
}

template <class CharT>
typename BasicPattern<CharT>::MatchText BasicPattern<CharT>::nthMatch(
    const String& pattern, const String& subject, int n, unsigned long flags) {
  std::unique_ptr<BasicPattern> p(compile(pattern, flags));
  if (!p || n < 0) return {String(), -1};
  std::unique_ptr<Matcher> m(p->makeMatcher(subject));
  // Matches are counted from 0 on a matcher of its own; when n is past the last match, the loop
  // falls through to ("", -1).
  for (int i = 0; m->findNext(); ++i) {
    if (i == n) {
      // A match whose group 0 start is negative counts as no match.
      if (m->groupStart(0) < 0) break;
      return {m->groupText(0), m->groupStart(0)};
    }
  }
  return {String(), -1};
}

template <class CharT>
void BasicPattern<CharT>::dump() const {
  std::printf("Pattern(%s):\n", PatternTraits<CharT>::toBytes(text_).c_str());
  // When head_ is null, only the header line is printed.
  if (head_ != nullptr) head_->dump(1);
  (void)std::fflush(stdout);
}

// Only char and wchar_t patterns are instantiated from this file.
template class BasicPattern<char>;
template class BasicPattern<wchar_t>;

}  // namespace fcpattern
