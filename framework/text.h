// Text tools shared by the framework and the components: capturing a shell
// command's output, and conversions between narrow and wide text.
// Tests: tests/framework/text_test.cc.
#ifndef FRAMEWORK_TEXT_H_
#define FRAMEWORK_TEXT_H_

#include <string>

// Everything the command wrote to its standard output, through the shell.
// "ERROR" when the command could not be started.
std::string RunCommand(const std::string& command);

// Multibyte conversion in the process's locale; stops at the first byte the
// locale cannot convert.
std::wstring ToWide(const char* text);

// Byte widening: each byte becomes one wide character holding the byte's
// value as a signed 8-bit number (0xE9 becomes -23).
std::wstring WidenBytes(const std::string& bytes);

// Narrowing: each wide character becomes its low 8 bits.
std::string NarrowText(const std::wstring& text);

std::wstring ToUpper(const std::wstring& text);

#endif  // FRAMEWORK_TEXT_H_
