// Version comparison.
#include "base/version.h"

#include <algorithm>
#include <cwchar>

#include "base/text.h"
#include "pattern/pattern.h"

namespace {

bool IsDecimal(const std::wstring& piece) { return UPattern::matchesText(L"\\d+", piece, 0); }

// Numbers of any length: without leading zeros, the longer is larger;
// equal lengths compare digit by digit.
int CompareDecimal(const std::wstring& a, const std::wstring& b) {
  // Strips leading zeros; for "000" find_first_not_of gives npos, which is clamped to the size, so
  // it becomes empty like "0".
  std::wstring x = a.substr(std::min(a.find_first_not_of(L'0'), a.size()));
  std::wstring y = b.substr(std::min(b.find_first_not_of(L'0'), b.size()));
  // Example: "10" against "9" is decided by length, 2 over 1, before any digit is read.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  int c = std::wcscmp(x.c_str(), y.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareVersionParts(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
  for (size_t i = 0;; ++i) {
    // When a ends, the versions are equal only if b ended too: "1.2" against "1.2.0" gives -1.
    if (i >= a.size()) return a.size() < b.size() ? -1 : 0;
    if (i >= b.size()) return 1;
    int c;
    if (IsDecimal(a[i]) && IsDecimal(b[i])) {
      c = CompareDecimal(a[i], b[i]);
    } else {
      // A mixed pair compares as text: "12a2" against "5" gives -1, since '1' comes before '5'.
      int r = std::wcscmp(a[i].c_str(), b[i].c_str());
      c = r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    if (c != 0) return c;
  }
}

int CompareVersionTexts(const std::wstring& a, const std::wstring& b) {
  return CompareVersionParts(SplitText(a, L'.'), SplitText(b, L'.'));
}

std::wstring ActionWord(int comparison) {
  switch (comparison) {
    case 1: return L"upgrade";
    case -1: return L"downgrade";
    case 0: return L"rewrite";
    default: return L"unknown";
  }
}
