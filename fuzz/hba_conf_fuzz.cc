// libFuzzer target for the "/etc/hba.conf" line parser: each line of the
// input, as the reader hands it over (with its line end), must either take
// no row or give a name and a path that fit their fields and could never
// resolve against the working directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "inventory/hba_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < input.size();) {
    size_t end = input.find('\n', start);
    end = end == std::string::npos ? input.size() : end + 1;
    std::string name, path;
    if (ParseHbaConfigLine(input.substr(start, end - start), &name, &path)) {
      if (name.empty() || path.empty() || path.size() >= sizeof HbaLibraryEntry().path) abort();
      if (path[0] != '/' && path.find('/') != std::string::npos) abort();
      if (name.find_first_of("\n\t") != std::string::npos) abort();
      if (path.find_first_of(std::string("\n\t '\";\0", 8)) != std::string::npos) abort();
    }
    start = end;
  }
  return 0;
}
