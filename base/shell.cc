// Shell command capture, unchecked runs and wait statuses.
#include "base/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/process.h"

namespace {

// The read end of a command's output pipe, closed once.
class PipeEnd {
 public:
  explicit PipeEnd(int fd) : fd_(fd) {}
  ~PipeEnd() {
    if (fd_ >= 0) close(fd_);
  }
  PipeEnd(const PipeEnd&) = delete;
  PipeEnd& operator=(const PipeEnd&) = delete;
  int fd() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Up to want bytes; 0 at the end of the output or on a read error.
size_t ReadSome(int fd, char* buffer, size_t want) {
  for (;;) {
    ssize_t n = read(fd, buffer, want);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

}  // namespace

std::string RunCommand(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return "ERROR";
  PipeEnd reader(ends[0]);
  ChildFiles files;
  files.out = ends[1];
  pid_t pid = StartShell(command, files);
  close(ends[1]);
  if (pid < 0) return "ERROR";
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
    size_t n = ReadSome(reader.fd(), buffer, want);
    if (n == 0) break;
    output.append(buffer, n);
  }
  reader.Close();
  WaitChild(pid);
  return output;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

void RunUnchecked(const std::string& command) {
  int ignored = RunShell(command);
  static_cast<void>(ignored);
}

int ExitCodeOf(int wait_status) {
  if (wait_status != -1 && WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return (wait_status >> 8) & 0xFF;
}
