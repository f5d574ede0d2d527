// Public interface of the pattern-matching engine.
//
// A backtracking regular-expression engine, once for byte strings
// (`Pattern`, `Matcher`) and once for wide strings (`UPattern`,
// `UMatcher`), with the compile flags PATTERN_IGNORE_CASE,
// PATTERN_LITERAL, PATTERN_DOT_ALL, PATTERN_MULTILINE and
// PATTERN_UNIX_LINES. Typical use:
//
//   Pattern* p = Pattern::compile(text, PATTERN_DOT_ALL);   // null: error
//   Matcher* m = p->makeMatcher(line);
//   if (m->matchesWhole()) fields = m->groupTexts(false);
//   delete m;
//   delete p;
//
// Tests: tests/pattern/.
#ifndef PATTERN_PATTERN_H_
#define PATTERN_PATTERN_H_

#include "pattern/basic_pattern.h"
#include "pattern/matcher.h"
#include "pattern/nodes.h"

using Pattern = fcpattern::BasicPattern<char>;
using Matcher = fcpattern::BasicMatcher<char>;
using MatchText = Pattern::MatchText;

using UPattern = fcpattern::BasicPattern<wchar_t>;
using UMatcher = fcpattern::BasicMatcher<wchar_t>;
using UMatchText = UPattern::MatchText;

#endif  // PATTERN_PATTERN_H_
