// One update at a time: every run of any of the executables takes an
// exclusive lock on "/var/mox/fcbootfw.lock" before it touches the package
// or the adapters. The kernel releases the lock when the last process
// holding its descriptor ends; the flash tool inherits it, so the lock
// outlives a component killed during the flash.
// Tests: tests/e2e/lock_signal_test.cc.
#ifndef FRAMEWORK_RUN_LOCK_H_
#define FRAMEWORK_RUN_LOCK_H_

class RunLock {
 public:
  enum State {
    kHeld,         // this run holds the lock
    kBusy,         // another run holds it
    kUnavailable,  // the lock file cannot be opened (read-only or full
                   // directory, a link, not a regular file)
  };

  RunLock() = default;
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Opens (creating it with mode 0644, never following a link, never
  // blocking on a FIFO) and locks the file without waiting.
  State Take(const char* path = kPath);

  State state() const { return state_; }
  // The held lock's descriptor (close-on-exec), or -1.
  int fd() const { return fd_; }

  static constexpr const char* kPath = "/var/mox/fcbootfw.lock";

 private:
  int fd_ = -1;
  State state_ = kUnavailable;
};

// The process's one run lock: taken by the driver, inherited by the flash
// tool.
RunLock& ProcessRunLock();

#endif  // FRAMEWORK_RUN_LOCK_H_
