// Public interface of the pattern-matching engine.
//
// A backtracking regular-expression engine, once for byte strings
// (`Pattern`, `Matcher`) and once for wide strings (`UPattern`,
// `UMatcher`), with the compile flags PATTERN_IGNORE_CASE,
// PATTERN_LITERAL, PATTERN_DOT_ALL, PATTERN_MULTILINE and
// PATTERN_UNIX_LINES. Typical use:
//
//   std::unique_ptr<Pattern> p = Pattern::compileOwned(text, PATTERN_DOT_ALL);
//   if (!p) ...;                                   // syntax error, reported
//   std::unique_ptr<Matcher> m = p->makeMatcherOwned(line);
//   if (m->matchesWhole()) fields = m->groupTexts(false);
//
// Pattern::compile and makeMatcher return raw pointers the caller deletes
// (matchers before their pattern).
//
// This header gives the pattern and matcher classes, the flags, the names
// of the node classes (declared, not defined: the graph is the engine's
// own) and the wide-to-bytes conversion used for diagnostics. The compiler
// and the node classes live in pattern/internal/.
//
// Tests: tests/pattern/.
#ifndef PATTERN_PATTERN_H_
#define PATTERN_PATTERN_H_

#include <string>

#include "pattern/basic_pattern.h"
#include "pattern/matcher.h"
#include "pattern/node_names.h"
#include "pattern/traits.h"

using Pattern = fcpattern::BasicPattern<char>;
using Matcher = fcpattern::BasicMatcher<char>;
using MatchText = Pattern::MatchText;

using UPattern = fcpattern::BasicPattern<wchar_t>;
using UMatcher = fcpattern::BasicMatcher<wchar_t>;
using UMatchText = UPattern::MatchText;

namespace fcpattern {

// Wide text as multibyte text of the current locale, "?" for a character
// the locale cannot represent (the form the diagnostics print).
inline std::string wideToBytes(const std::wstring& text) {
  return PatternTraits<wchar_t>::toBytes(text);
}

}  // namespace fcpattern

#endif  // PATTERN_PATTERN_H_
