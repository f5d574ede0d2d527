// fccatalogue-check FILE: exit status 0 when the component's own catalogue
// reader accepts FILE as "reference.xml", 1 (with a message) when it does
// not, 2 on a wrong command line. Packaging refuses a catalogue the
// shipped executable would refuse at run time.
#include <cstdio>

#include "framework/catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fccatalogue-check FILE\n");
    return 2;
  }
  ReferenceCatalogue catalogue;
  if (!catalogue.LoadFile(argv[1])) {
    std::fprintf(stderr, "fccatalogue-check: %s is missing or not a well-formed catalogue\n",
                 argv[1]);
    return 1;
  }
  std::printf("%s: %zu devices\n", argv[1], catalogue.devices.size());
  return 0;
}
