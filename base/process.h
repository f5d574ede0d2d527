// The one way this program starts a child: "/bin/sh -c COMMAND" in a
// session of its own (so the terminal's signals do not reach it), with
// default signal dispositions and an empty signal mask whatever the caller
// had, and with chosen descriptors as its standard output, standard error
// and descriptor 3.
// Tests: tests/base/process_test.cc.
#ifndef BASE_PROCESS_H_
#define BASE_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildFiles {
  int out = -1;    // standard output; -1 keeps the caller's
  int err = -1;    // standard error; -1 keeps the caller's
  int fd3 = -1;    // descriptor 3; -1 leaves it as the caller has it
  // Descriptors the child keeps although they are close-on-exec here (a
  // lock the child must go on holding).
  std::vector<int> inherit;
};

// Starts the shell; the child's process id, or -1 when no child could be
// made.
pid_t StartShell(const std::string& command, const ChildFiles& files = {});

// Waits for the child, retrying when a signal interrupts the wait; its wait
// status, or -1.
int WaitChild(pid_t pid);

// StartShell then WaitChild: the wait status as `system` gives it, -1 when
// the child could not be started.
int RunShell(const std::string& command, const ChildFiles& files = {});

#endif  // BASE_PROCESS_H_
