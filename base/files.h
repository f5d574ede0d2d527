// File checks and the one way a shared, root-written file is opened for
// appending.
// Tests: tests/base/text_test.cc.
#ifndef BASE_FILES_H_
#define BASE_FILES_H_

#include <sys/types.h>

#include <string>

// Whether something exists at path (stat succeeds; links are followed).
bool FileExists(const std::string& path);

// Whether path is a regular file (stat, so a link to a regular file counts;
// a FIFO, a device, a directory or a dangling link does not).
bool IsRegularFile(const std::string& path);

// Opens path for appending without following a link at its last name and
// without blocking (a FIFO with no reader fails at once), and keeps the
// descriptor only when it is a regular file. With create, a missing file is
// created with mode. The descriptor is closed on exec. Returns -1 on any
// failure.
int OpenForAppend(const std::string& path, bool create = false, mode_t mode = 0644);

// Writes all of bytes to fd, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& bytes);

#endif  // BASE_FILES_H_
