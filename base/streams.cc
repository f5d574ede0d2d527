// Stream owners.
#include "base/streams.h"

#include <cstdlib>

// fclose's result is dropped; the deleter returns nothing.
void FileClose::operator()(FILE* file) const { (void)std::fclose(file); }

LineReader::~LineReader() { std::free(buffer_); }

bool LineReader::Next(std::string* line) {
  // getline reuses and grows buffer_ across calls, and the returned length lets NUL bytes through.
  ssize_t length = getline(&buffer_, &capacity_, stream_);
  if (length < 0) return false;
  line->assign(buffer_, static_cast<size_t>(length));
  return true;
}
