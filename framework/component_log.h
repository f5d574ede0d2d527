// ComponentLog: writes every message of a run to the console (unless
// silent) and appends it to "/var/mox/Component.log". The file is opened
// and closed per message so the flash tools, which append to the same file
// between messages, never interleave with a half-written one.
// Tests: tests/e2e/command_line_test.cc, tests/e2e/driver_test.cc.
#ifndef FRAMEWORK_COMPONENT_LOG_H_
#define FRAMEWORK_COMPONENT_LOG_H_

#include <string>

class ComponentLog {
 public:
  // Creates the log directory and an empty log file through the shell.
  ComponentLog();

  ComponentLog& Write(const std::string& text);
  ComponentLog& Write(const std::wstring& text);
  ComponentLog& Write(int number);

  void SetSilent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }
  const std::string& path() const { return path_; }

 private:
  // Appends bytes to the log file; on failure prints the error line on the
  // console whatever the silent flag says.
  void AppendToFile(const std::string& bytes);
  void ToConsole(const std::string& bytes);

  std::string path_;
  bool silent_;
};

#endif  // FRAMEWORK_COMPONENT_LOG_H_
