// ComponentLog: console and log-file writer.
//
// Wide text is converted to bytes and written through the narrow console
// stream: a C stream's orientation is fixed by its first use, and wide
// output to a stream that already took narrow text would vanish silently.
#include "framework/component_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "base/files.h"
#include "base/text.h"

namespace {
const char kLogDir[] = "/var/mox";
const char kLogPath[] = "/var/mox/Component.log";
const char kLogError[] = "ERROR : Unable to write to log file";
}  // namespace

ComponentLog::ComponentLog() : path_(kLogPath), silent_(false) {
  // Failures ignored: each message's own open reports an unwritable log.
  mkdir(kLogDir, 0755);
  int fd = OpenForAppend(path_, true, 0644);
  if (fd >= 0) close(fd);
}

bool ComponentLog::CanAppend() const {
  int fd = OpenForAppend(path_);
  if (fd < 0) return false;
  close(fd);
  return true;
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
  int fd = OpenForAppend(path_);
  bool written = fd >= 0 && WriteAll(fd, bytes);
  // A full disk may show only when the file is closed.
  if (fd >= 0 && close(fd) != 0) written = false;
  if (!written) std::cout << kLogError << std::endl;
}
