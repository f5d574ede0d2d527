// Starting and awaiting children. Between fork and exec the child calls
// only async-signal-safe functions: everything it needs is prepared before
// the fork.
#include "base/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// In the child: makes `from` appear as `to` (also when they are equal,
// where dup2 would keep the close-on-exec flag).
bool Place(int from, int to) {
  if (from < 0) return true;
  if (from == to) return fcntl(to, F_SETFD, 0) == 0;
  return dup2(from, to) == to;
}

[[noreturn]] void BecomeShell(const char* command, const ChildFiles& files) {
  setsid();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int s = 1; s < NSIG; ++s) {
    if (s != SIGKILL && s != SIGSTOP) sigaction(s, &standard, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Descriptor 3 first: the standard ones may be moved over it otherwise.
  if (!Place(files.fd3, 3) || !Place(files.out, 1) || !Place(files.err, 2)) _exit(127);
  for (int fd : files.inherit) {
    if (fcntl(fd, F_SETFD, 0) != 0) _exit(127);
  }
  execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

pid_t StartShell(const std::string& command, const ChildFiles& files) {
  // Everything the child uses exists before the fork: it allocates nothing.
  pid_t pid = fork();
  if (pid == 0) BecomeShell(command.c_str(), files);
  return pid < 0 ? -1 : pid;
}

int WaitChild(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int RunShell(const std::string& command, const ChildFiles& files) {
  return WaitChild(StartShell(command, files));
}
