// The flash tool's start and the signal shield.
#include "framework/flash_tool.h"

#include <unistd.h>

#include "base/files.h"
#include "base/process.h"
#include "framework/run_lock.h"

int RunFlashTool(const std::string& command, const std::string& log_path) {
  int log = OpenForAppend(log_path);
  // Without a log descriptor the tool is never started, and the result is -1, the same as a failed
  // start.
  if (log < 0) return -1;
  ChildFiles files;
  files.out = log;
  files.err = log;
  files.fd3 = log;
  // The run lock's descriptor is passed on only when the process holds it open.
  if (ProcessRunLock().fd() >= 0) files.inherit.push_back(ProcessRunLock().fd());
  int status = RunShell(command, files);
  close(log);
  return status;
}

FlashShield::FlashShield() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Each earlier disposition is saved in the same slot as its signal, so the destructor restores
  // each one exactly.
  for (int i = 0; i < 4; ++i) sigaction(kSignals[i], &ignore, &saved_[i]);
}

FlashShield::~FlashShield() {
  for (int i = 0; i < 4; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
}
