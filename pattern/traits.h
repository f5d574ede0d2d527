// Character traits of the pattern engine.
//
// The engine is written once over the character type; everything that
// differs between the byte-string engine (char) and the wide engine
// (wchar_t) lives here: case folding, the range of a complemented class,
// the width of the hexadecimal escape, the cap on range size, the names
// printed for node classes and the conversion of pattern text to bytes
// for diagnostics. Covered by tests/pattern/classes_test.cc and
// tests/pattern/wide_test.cc.
#ifndef PATTERN_TRAITS_H_
#define PATTERN_TRAITS_H_

#include <cctype>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

namespace fcpattern {

template <class CharT>
struct PatternTraits;

template <>
struct PatternTraits<char> {
  using Char = char;
  using String = std::string;

  // "NFACharNode" is printed for the narrow engine.
  static const char* nodeSuffix() { return "Node"; }

  // Character values are bytes 0..255.
  static unsigned code(char c) { return static_cast<unsigned char>(c); }
  static char fromCode(unsigned v) { return static_cast<char>(v); }

  static char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  // Compares n characters of a and b without regard to case. Unlike
  // strncasecmp it does not stop at a NUL byte inside the subject.
  static bool equalIgnoringCase(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return true;
  }

  // "\\xhh": two hexadecimal digits at most.
  static constexpr int kHexDigits = 2;
  // A range can never exceed the 256 byte values.
  static constexpr unsigned kMaxRangeMembers = 256;
  // A complemented class holds byte values 0..255, which is every byte.
  static constexpr unsigned kComplementTop = 255;

  static std::string toBytes(const String& s) { return s; }
  static String fromAscii(const char* s) { return String(s); }
};

template <>
struct PatternTraits<wchar_t> {
  using Char = wchar_t;
  using String = std::wstring;

  // "NFACharUNode" is printed for the wide engine.
  static const char* nodeSuffix() { return "UNode"; }

  static unsigned code(wchar_t c) { return static_cast<unsigned>(c); }
  static wchar_t fromCode(unsigned v) { return static_cast<wchar_t>(v); }

  static wchar_t lower(wchar_t c) {
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }

  static bool equalIgnoringCase(const wchar_t* a, const wchar_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return true;
  }

  // "\\xhhhh" (four digits, a 16-bit value) is tried before "\\xhh".
  static constexpr int kHexDigits = 4;
  // A larger range is refused as a syntax error rather than cut short.
  static constexpr unsigned kMaxRangeMembers = 300;
  // A complemented class only ever holds values 0..255.
  static constexpr unsigned kComplementTop = 255;

  // Converts for the diagnostics, which go through the narrow standard
  // streams: multibyte text of the current locale, "?" for a character
  // the locale cannot represent.
  static std::string toBytes(const String& s) {
    std::string out;
    std::mbstate_t state{};
    char buf[MB_LEN_MAX];
    for (wchar_t c : s) {
      size_t n = std::wcrtomb(buf, c, &state);
      if (n == static_cast<size_t>(-1)) {
        out += '?';
        state = std::mbstate_t{};
      } else {
        out.append(buf, n);
      }
    }
    return out;
  }
  static String fromAscii(const char* s) {
    String out(std::strlen(s), L'\0');
    for (wchar_t& c : out) c = static_cast<wchar_t>(static_cast<unsigned char>(*s++));
    return out;
  }
};

}  // namespace fcpattern

#endif  // PATTERN_TRAITS_H_
