// Running a vendor's flash tool so that "DO NOT INTERRUPT!" holds: the
// tool starts through the child runner in a session of its own, with the
// log as its standard output, standard error and descriptor 3 (opened here
// as every log append is: no link followed, no FIFO waited on) and the run
// lock inherited, so the lock is held until the tool itself ends even when
// the component is killed meanwhile. While a FlashShield lives, the
// component ignores the signals a terminal, a closed session or a polite
// kill send, so it stays to record the tool's result.
// Tests: tests/e2e/lock_signal_test.cc.
#ifndef FRAMEWORK_FLASH_TOOL_H_
#define FRAMEWORK_FLASH_TOOL_H_

#include <signal.h>

#include <string>

// The tool's wait status, or -1 when it could not be started (also when
// the log could not be opened for it: no flash without its record).
int RunFlashTool(const std::string& command, const std::string& log_path);

// Ignores SIGINT, SIGQUIT, SIGHUP and SIGTERM until destroyed, then puts
// the earlier dispositions back.
class FlashShield {
 public:
  FlashShield();
  ~FlashShield();
  FlashShield(const FlashShield&) = delete;
  FlashShield& operator=(const FlashShield&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
  struct sigaction saved_[4];
};

#endif  // FRAMEWORK_FLASH_TOOL_H_
