// Version comparison and update action.
#include "framework/version_compare.h"

#include <cwchar>
#include <set>

#include "framework/base_component.h"
#include "pattern/pattern.h"

std::vector<std::wstring> SplitText(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  for (size_t p; (p = text.find(separator, start)) != std::wstring::npos; start = p + 1)
    pieces.push_back(text.substr(start, p - start));
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

namespace {

bool IsDecimal(const std::wstring& piece) { return UPattern::matchesText(L"\\d+", piece, 0); }

// Numbers of any length: without leading zeros, the longer is larger;
// equal lengths compare digit by digit.
int CompareDecimal(const std::wstring& a, const std::wstring& b) {
  std::wstring x = a.substr(std::min(a.find_first_not_of(L'0'), a.size()));
  std::wstring y = b.substr(std::min(b.find_first_not_of(L'0'), b.size()));
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  int c = std::wcscmp(x.c_str(), y.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareVersionParts(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
  for (size_t i = 0;; ++i) {
    if (i >= a.size()) return a.size() < b.size() ? -1 : 0;
    if (i >= b.size()) return 1;
    int c;
    if (IsDecimal(a[i]) && IsDecimal(b[i])) {
      c = CompareDecimal(a[i], b[i]);
    } else {
      int r = std::wcscmp(a[i].c_str(), b[i].c_str());
      c = r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    if (c != 0) return c;
  }
}

std::wstring ActionWord(int comparison) {
  switch (comparison) {
    case 1: return L"upgrade";
    case -1: return L"downgrade";
    case 0: return L"rewrite";
    default: return L"unknown";
  }
}

int CompareVersionTexts(const std::wstring& a, const std::wstring& b) {
  return CompareVersionParts(SplitText(a, L'.'), SplitText(b, L'.'));
}

int CBaseCmp::CompareVersions(const std::wstring& a, const std::wstring& b) {
  return CompareVersionTexts(a, b);
}

int CBaseCmp::GetRequiredAction() {
  std::set<std::wstring> seen;
  for (const DeviceRecord& device : m_result.devices)
    for (const FirmwareItem& item : device.fw_items) seen.insert(item.action);
  if (seen.count(L"upgrade")) return 1;
  if (seen.count(L"downgrade")) return 4;
  if (seen.count(L"rewrite")) return 2;
  return 0;
}
