// The run lock.
#include "framework/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RunLock::~RunLock() {
  if (fd_ >= 0) close(fd_);
}

RunLock::State RunLock::Take(const char* path) {
  // A repeated Take first closes the earlier descriptor; the state stays kUnavailable on every
  // early return below.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  state_ = kUnavailable;
  // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then turns away.
  int fd = open(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return state_;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return state_;
  }
  int rc;
  // Retried only when a signal interrupts the call; EWOULDBLOCK, another holder, gives kBusy, any
  // other error kUnavailable.
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    close(fd);
    state_ = errno == EWOULDBLOCK ? kBusy : kUnavailable;
    return state_;
  }
  fd_ = fd;
  state_ = kHeld;
  return state_;
}

RunLock& ProcessRunLock() {
  static RunLock lock;
  return lock;
}
