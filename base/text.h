// Text tools shared by the framework, the inventory and the components:
// conversions between narrow and wide text, and splitting text into pieces.
// Tests: tests/base/text_test.cc.
#ifndef BASE_TEXT_H_
#define BASE_TEXT_H_

#include <string>
#include <vector>

// Multibyte conversion in the process's locale; stops at the first byte the
// locale cannot convert.
std::wstring ToWide(const char* text);

// Byte widening: each byte becomes one wide character holding the byte's
// value as a signed 8-bit number (0xE9 becomes -23).
std::wstring WidenBytes(const std::string& bytes);

// Narrowing: each wide character becomes its low 8 bits.
std::string NarrowText(const std::wstring& text);

// Wide text as the bytes the console and the log show: the conversion the
// pattern engine uses for its own diagnostics.
std::string WideToBytes(const std::wstring& text);

std::wstring ToUpper(const std::wstring& text);

// The text cut at each "\n" (not kept); a last piece without one counts,
// "\r" stays with its line.
std::vector<std::string> SplitLines(const std::string& text);

// Pieces between separators; empty pieces stay, a trailing separator adds
// none, empty text gives no piece.
std::vector<std::wstring> SplitText(const std::wstring& text, wchar_t separator);

#endif  // BASE_TEXT_H_
