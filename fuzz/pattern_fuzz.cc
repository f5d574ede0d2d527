// libFuzzer target for the pattern engine: arbitrary pattern bytes with
// arbitrary flags, matched against an arbitrary subject, narrow and wide.
// Input layout: byte 0 = flags, then the pattern, a NUL byte, the subject.
// Syntax-error reports go to standard error; the scripts run the fuzzer
// with -close_fd_mask=2 so they do not drown its own output.
// Run: bash scripts/fuzz.sh [seconds]  (CI replays the corpus, then a
// fixed-seed bounded run).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pattern/pattern.h"

namespace {

template <class P, class Str>
void Exercise(const Str& pattern, const Str& subject, int flags) {
  auto p = P::compileOwned(pattern, flags);
  if (p == nullptr) return;
  auto m = p->makeMatcherOwned(subject);
  if (m->matchesWhole()) (void)m->groupTexts(true);
  m->reset();
  if (m->findNext() && m->findNext()) (void)m->groupText(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int flags = data[0] & 31;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t cut = rest.find('\0');
  std::string pattern = rest.substr(0, cut);
  std::string subject = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

  Exercise<Pattern>(pattern, subject, flags);
  std::wstring wpattern(pattern.begin(), pattern.end());
  std::wstring wsubject(subject.begin(), subject.end());
  Exercise<UPattern>(wpattern, wsubject, flags);
  return 0;
}
