// The child runner: a session of its own, default signal handling and an
// empty mask whatever the caller had, chosen descriptors, exit statuses.
#include "base/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A scratch file opened for appending, removed afterwards.
class Scratch {
 public:
  // mkstemp rewrites the six X's of the template in place, so path_ is taken from name only after
  // the call; the descriptor stays open for the object's whole life so that children can write
  // through it.
  Scratch() {
    char name[] = "/tmp/process-test.XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
  }
  // The descriptor is closed before the path is unlinked, and both happen only when the test's
  // Scratch goes out of scope.
  ~Scratch() {
    close(fd_);
    unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  // Reopens the file by its path instead of reading through fd_, so it sees everything children
  // wrote; it reads in 256-byte chunks until fread returns 0, and a file that cannot be opened
  // reads as empty text.
  std::string Text() const {
    std::string text;
    FILE* f = std::fopen(path_.c_str(), "r");
    if (f == nullptr) return text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }

 private:
  int fd_;
  std::string path_;
};

TEST(RunShell, ExitStatusesAsSystemGivesThem) {
  // RunShell hands back the raw wait status, read here through the wait macros; the second command
  // has the shell send SIGTERM to itself, so the status reports a signal instead of an exit.
  int status = RunShell("exit 3");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  status = RunShell("kill -TERM $$");
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Both shells have already been waited for inside RunShell, so no child is left for WaitChild to
  // collect.
  EXPECT_EQ(WaitChild(-1), -1) << "no child: nothing to wait for";
}

TEST(RunShell, OutputErrorAndDescriptorThreeGoWhereAsked) {
  Scratch log;
  // The list gives standard output, standard error and descriptor 3, then the descriptors to keep;
  // all three are the same descriptor and share one file offset, so the lines land in the order
  // the shell wrote them.
  int status = RunShell("echo out; echo err >&2; echo three >&3", {log.fd(), log.fd(), log.fd(), {}});
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(log.Text(), "out\nerr\nthree\n");
}

TEST(RunShell, ChildStartsCleanWhateverTheCallerHad) {
  // The caller ignores and blocks signals; the child must see neither.
  struct sigaction ignore {}, old_int {}, old_term {};
  // The old actions are saved so they can be put back once the child has run.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGTERM, &ignore, &old_term);
  // SIGHUP is added to the caller's blocked set; the old mask is kept for restoring.
  sigset_t blocked, old_mask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGHUP);
  sigprocmask(SIG_BLOCK, &blocked, &old_mask);

  Scratch out;
  // SigBlk and SigIgn are hex masks where all zeros means nothing blocked or ignored, and tr
  // strips the tab after the colon; field 6 of /proc/PID/stat is the session id, which equals the
  // shell's pid only when it leads its own session.
  int status = RunShell(
      "grep -E '^(SigBlk|SigIgn)' /proc/$$/status | tr -d '\\t'; "
      "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = \"$$\" ] && echo own-session",
      {out.fd(), -1, -1, {}});

  // Everything is restored before the expectations, so a failing check cannot leave later tests
  // running with signals ignored or blocked.
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);

  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out.Text(),
            "SigBlk:0000000000000000\nSigIgn:0000000000000000\nown-session\n");
}

TEST(RunShell, InheritedDescriptorSurvivesExec) {
  // O_CLOEXEC is set on purpose: the first check shows the descriptor does not reach the child
  // unless it is listed.
  int held = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // The check exits 0 only when the shell sees this descriptor number in its own /proc fd
  // directory.
  std::string check = "[ -e /proc/$$/fd/" + std::to_string(held) + " ]";
  EXPECT_NE(WEXITSTATUS(RunShell(check)), 0) << "close-on-exec by default";
  // Named in the fourth member, the descriptor reaches the child despite its close-on-exec flag.
  EXPECT_EQ(WEXITSTATUS(RunShell(check, {-1, -1, -1, {held}})), 0);
  close(held);
}

}  // namespace
