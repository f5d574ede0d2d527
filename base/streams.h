// One owner for each C stream resource: a FILE from fopen and the buffer
// getline grows; each is released in one place, so no early return can
// leak it.
// Tests: tests/base/shell_test.cc.
#ifndef BASE_STREAMS_H_
#define BASE_STREAMS_H_

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

struct FileClose {
  void operator()(FILE* file) const;
};
using FileStream = std::unique_ptr<FILE, FileClose>;

// Reads a stream line by line with getline, owning its buffer.
class LineReader {
 public:
  explicit LineReader(FILE* stream) : stream_(stream) {}
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line with its "\n" (absent on a last unterminated line), NUL
  // bytes included; false at the end of the stream or on a read error.
  bool Next(std::string* line);

 private:
  FILE* stream_;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
};

#endif  // BASE_STREAMS_H_
