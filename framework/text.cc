// Shell command capture and text conversion.
#include "framework/text.h"

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <vector>

std::string RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "ERROR";
  std::string output;
  char buffer[128];
  // Read in blocks rather than lines: long lines and NUL bytes arrive
  // unchanged. A read error ends the reading like the end of the output.
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::wstring ToWide(const char* text) {
  std::string bytes(text);
  std::vector<wchar_t> buffer(bytes.size() + 1, L'\0');
  std::mbstowcs(buffer.data(), bytes.c_str(), bytes.size());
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
  for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned>(c) & 0xFF);
  return out;
}

std::wstring ToUpper(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}
