// Shell command capture, unchecked runs and wait statuses.
#include "base/shell.h"

#include <sys/wait.h>

#include <cstdlib>

#include "base/streams.h"

std::string RunCommand(const std::string& command) {
  PipeStream pipe(popen(command.c_str(), "r"));
  if (!pipe) return "ERROR";
  std::string output;
  char buffer[65536];
  // Read in blocks rather than lines: long lines and NUL bytes arrive
  // unchanged. A read error ends the reading like the end of the output.
  // Past the limit the pipe is closed: a tool still writing ends on a
  // broken pipe, closing waits for the shell, and the caller goes on with
  // what was read instead of growing memory without end.
  while (output.size() < kCommandOutputLimit) {
    size_t want = kCommandOutputLimit - output.size();
    if (want > sizeof buffer) want = sizeof buffer;
    size_t n = std::fread(buffer, 1, want, pipe.get());
    if (n == 0) break;
    output.append(buffer, n);
  }
  return output;
}

void RunUnchecked(const std::string& command) {
  int ignored = std::system(command.c_str());
  static_cast<void>(ignored);
}

int ExitCodeOf(int wait_status) {
  if (wait_status != -1 && WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return (wait_status >> 8) & 0xFF;
}
