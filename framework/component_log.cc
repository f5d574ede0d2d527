// ComponentLog: console and log-file writer.
//
// Wide text is converted to bytes and written through the narrow console
// stream: a C stream's orientation is fixed by its first use, and wide
// output to a stream that already took narrow text would vanish silently.
#include "framework/component_log.h"

#include <fstream>
#include <iostream>

#include "base/shell.h"
#include "base/text.h"

namespace {
const char kLogPath[] = "/var/mox/Component.log";
const char kLogError[] = "ERROR : Unable to write to log file";
}  // namespace

ComponentLog::ComponentLog() : path_(kLogPath), silent_(false) {
  // Exit codes ignored: the writers' own check covers a failure here.
  RunUnchecked("mkdir -p /var/mox");
  RunUnchecked("touch /var/mox/Component.log");
}

ComponentLog& ComponentLog::Write(const std::string& text) {
  ToConsole(text);
  AppendToFile(text);
  return *this;
}

ComponentLog& ComponentLog::Write(const std::wstring& text) {
  // The same conversion the pattern engine uses for its diagnostics.
  std::string bytes = WideToBytes(text);
  ToConsole(bytes);
  AppendToFile(bytes);
  return *this;
}

ComponentLog& ComponentLog::Write(int number) {
  std::string digits = std::to_string(number);
  ToConsole(digits);
  AppendToFile(digits);
  return *this;
}

void ComponentLog::ToConsole(const std::string& bytes) {
  if (!silent_) std::cout << bytes;
}

void ComponentLog::AppendToFile(const std::string& bytes) {
  std::ofstream file(path_, std::ios::out | std::ios::app | std::ios::binary);
  bool opened = static_cast<bool>(file);
  if (!opened) std::cout << kLogError << std::endl;
  file << bytes;
  file.close();
  // A full disk shows only when the buffered bytes are written out.
  if (opened && file.fail()) std::cout << kLogError << std::endl;
}
