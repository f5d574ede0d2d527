// ComponentLog: writes every message of a run to the console (unless
// silent) and appends it to "/var/mox/Component.log". The file is opened
// and closed per message so the flash tools, which append to the same file
// between messages, never interleave with a half-written one. Every open
// appends, never follows a link at the log path and never blocks, and
// writes only to a regular file: a link, a FIFO or a directory there counts
// as a log that cannot be written.
// Tests: tests/e2e/command_line_test.cc, tests/e2e/driver_test.cc.
#ifndef FRAMEWORK_COMPONENT_LOG_H_
#define FRAMEWORK_COMPONENT_LOG_H_

#include <string>

class ComponentLog {
 public:
  // Creates the log directory (0755) if missing and the log file (0644)
  // if missing; an existing directory is left as it is.
  ComponentLog();

  ComponentLog& Write(const std::string& text);
  ComponentLog& Write(const std::wstring& text);
  ComponentLog& Write(int number);

  void SetSilent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }
  const std::string& path() const { return path_; }

  // Whether the log file can be opened for appending right now, as each
  // message is: a flash whose tool output would be lost is not started.
  bool CanAppend() const;

 private:
  // Appends bytes to the log file; on failure prints the error line on the
  // console whatever the silent flag says.
  void AppendToFile(const std::string& bytes);
  void ToConsole(const std::string& bytes);

  std::string path_;
  bool silent_;
};

#endif  // FRAMEWORK_COMPONENT_LOG_H_
