// One adapter as the kit's query prints it: a whole line such as
//   HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF,
//   Firmware=XY2.01A12, Boot Code=XY5.12a2
// split into its seven fields, and the adapter's dotted catalogue key.
// Tests: tests/components/emulex/adapter_line_test.cc.
#ifndef COMPONENTS_EMULEX_ADAPTER_LINE_H_
#define COMPONENTS_EMULEX_ADAPTER_LINE_H_

#include <memory>
#include <string>
#include <vector>

#include "pattern/pattern.h"

namespace EmulexComp {

struct AdapterLine {
  std::string model;      // after "HBA="; may carry further fields
  std::string device_id;  // after "PCI ID="
  std::string vendor_id;  // after "VID="
  std::string subsystem_id;         // after "SSID="
  std::string subsystem_vendor_id;  // after "SVID="
  std::string firmware;   // after "Firmware="
  std::string boot_code;  // after "Boot Code="
};

// Matches whole lines against the adapter pattern, compiled once.
class AdapterLineParser {
 public:
  AdapterLineParser();
  ~AdapterLineParser();
  // False when the line is not an adapter line.
  bool Parse(const std::string& line, AdapterLine* adapter) const;

 private:
  std::unique_ptr<Pattern> pattern_;
};

// Pads an id with "0" on the left to four characters.
std::string ZeroPadId(std::string id);

// Vendor, device, subsystem vendor, subsystem ids, padded, joined by ".",
// in the case the tool printed them.
std::string DeviceKey(const AdapterLine& adapter);

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_ADAPTER_LINE_H_
