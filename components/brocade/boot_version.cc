// The boot version pattern and the whole first number.
#include "components/brocade/boot_version.h"

#include <memory>

#include "pattern/pattern.h"

namespace BrocadeComp {

namespace {

// The greedy lead finds the last four-number group; "." must also cross
// line ends the library may leave in the text.
const wchar_t kBootVersionPattern[] = L".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*";

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::wstring CleanBootVersion(const std::wstring& text) {
  std::unique_ptr<UPattern> pattern = UPattern::compileOwned(kBootVersionPattern, PATTERN_DOT_ALL);
  if (!pattern) return text;
  std::unique_ptr<UMatcher> matcher = pattern->makeMatcherOwned(text);
  if (!matcher->matchesWhole()) return text;
  int start = matcher->groupStart(1);
  int end = matcher->groupEnd(1);
  if (start < 0 || end < start) return text;
  // The greedy lead keeps every digit of the first number but the last
  // one it can spare: "10.2.3.4" would read as "0.2.3.4" and a downgrade
  // as an upgrade. The group starts where that number starts.
  while (start > 0 && IsDigit(text[start - 1])) --start;
  return text.substr(start, end - start);
}

}  // namespace BrocadeComp
