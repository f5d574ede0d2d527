// Text conversion and splitting.
#include "base/text.h"

#include <cstdlib>
#include <cwctype>

#include "pattern/pattern.h"

std::wstring ToWide(const char* text) {
  std::string bytes(text);
  // One zeroed slot beyond the byte count: mbstowcs writes at most bytes.size() wide characters,
  // so the text always ends at a NUL.
  std::vector<wchar_t> buffer(bytes.size() + 1, L'\0');
  (void)std::mbstowcs(buffer.data(), bytes.c_str(), bytes.size());
  return std::wstring(buffer.data());
}

std::wstring WidenBytes(const std::string& bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (char c : bytes) out += static_cast<wchar_t>(static_cast<signed char>(c));
  return out;
}

std::string NarrowText(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  // Undoes WidenBytes: -23 keeps its low byte, 0xE9.
  for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned>(c) & 0xFF);
  return out;
}

std::string WideToBytes(const std::wstring& text) {
  return fcpattern::wideToBytes(text);
}

std::wstring ToUpper(const std::wstring& text) {
  std::wstring out(text);
  // towupper follows the process's locale, one character at a time.
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

namespace {

template <class String>
std::vector<String> SplitAt(const String& text, typename String::value_type separator) {
  std::vector<String> pieces;
  size_t start = 0;
  // Each separator ends a piece: "a,,b," gives "a", "", "b"; after the last comma start equals the
  // size, so no piece follows.
  for (size_t p; (p = text.find(separator, start)) != String::npos; start = p + 1)
    pieces.push_back(text.substr(start, p - start));
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) { return SplitAt(text, '\n'); }

std::vector<std::wstring> SplitText(const std::wstring& text, wchar_t separator) {
  return SplitAt(text, separator);
}
