// libFuzzer target for the catalogue reader: arbitrary bytes as the text of
// "reference.xml", then the lookup the components make on what was read.
// The parser's complaints about malformed input go to standard error; the
// scripts run the fuzzer with -close_fd_mask=2.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReferenceCatalogue catalogue;
  if (!catalogue.LoadMemory(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  for (const ReferenceDevice& device : catalogue.devices)
    (void)FindDeviceIndex(catalogue, device.device_id);
  return 0;
}
