// The release pattern, the three numbers and the 2.6.32 threshold.
#include "components/brocade/kernel_release.h"

#include <climits>
#include <memory>
#include <vector>

#include "base/text.h"
#include "pattern/pattern.h"

namespace BrocadeComp {

// Written instead of a KernelCheck message when no release text can be had to pass to
// CheckKernelVersion.
const char kKernelUnreadable[] = "Failed to read kernel version.\n";

namespace {

// Matched against the whole release with dot-all, so the text must start with three dotted digit
// runs and anything may follow, line ends included; group 1 keeps only those numbers, as "2.6.32"
// from "2.6.32-71.el6.x86_64".
const wchar_t kReleasePattern[] = L"(\\d+\\.\\d+\\.\\d+).*";

// A run of digits; saturates at UINT_MAX instead of wrapping, so a huge
// number still reads as a new release.
unsigned ReadNumber(const std::wstring& digits) {
  unsigned value = 0;
  for (wchar_t c : digits) {
    unsigned d = static_cast<unsigned>(c - L'0');
    // Checks value * 10 + d against UINT_MAX before computing it, so the sum is never formed once
    // it would wrap.
    if (value > (UINT_MAX - d) / 10) return UINT_MAX;
    value = value * 10 + d;
  }
  return value;
}

// Compared in order, first, then middle, then last: 3.0.0 passes at the first test, 2.10.0 at the
// second, 2.6.31 fails only at the third.
bool AtLeast2632(unsigned a, unsigned b, unsigned c) {
  if (a != 2) return a > 2;
  if (b != 6) return b > 6;
  return c >= 32;
}

}  // namespace

KernelCheck CheckKernelVersion(const std::string& release) {
  // Built before any check so every early return gives result 0 with the same line.
  KernelCheck improper = {0, "uname -r: " + release + " is not in a proper format.\n"};
  std::unique_ptr<UPattern> pattern = UPattern::compileOwned(kReleasePattern, PATTERN_DOT_ALL);
  if (!pattern) return improper;
  std::unique_ptr<UMatcher> matcher = pattern->makeMatcherOwned(ToWide(release.c_str()));
  if (!matcher->matchesWhole()) return improper;
  std::vector<std::wstring> numbers = SplitText(matcher->groupText(1), L'.');
  if (numbers.size() != 3) return improper;
  unsigned a = ReadNumber(numbers[0]);
  unsigned b = ReadNumber(numbers[1]);
  unsigned c = ReadNumber(numbers[2]);
  return {AtLeast2632(a, b, c) ? 1 : 0, "Kernel : " + std::to_string(a) + "  major : " +
                                            std::to_string(b) + "  minor : " +
                                            std::to_string(c) + "\n"};
}

}  // namespace BrocadeComp
