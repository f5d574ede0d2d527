// libFuzzer target for the Emulex query output: every line goes through
// the adapter-line parser, and each adapter line through the catalogue key
// and the version derivation, against an entry of the adapter's own key and
// against an empty one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "components/emulex/adapter_line.h"
#include "components/emulex/firmware_versions.h"
#include "base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const EmulexComp::AdapterLineParser parser;
  std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    EmulexComp::AdapterLine adapter;
    if (parser.Parse(input.substr(start, end - start), &adapter)) {
      ReferenceDevice entry;
      entry.device_id = WidenBytes(EmulexComp::DeviceKey(adapter));
      entry.firmware = WidenBytes(adapter.firmware);
      entry.bios = WidenBytes(adapter.boot_code);
      for (const ReferenceDevice& e : {entry, ReferenceDevice()}) {
        EmulexComp::AdapterVersions v = EmulexComp::DeriveVersions(adapter, e);
        if (v.split_firmware_comparison)
          (void)EmulexComp::CompareSplitVersion(v.reference_firmware, v.installed_firmware);
      }
    }
    start = end + 1;
  }
  return 0;
}
