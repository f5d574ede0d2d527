// The adapter pattern and the device key.
#include "components/emulex/adapter_line.h"

#include "pattern/pattern.h"

namespace EmulexComp {

namespace {

// "." must also cross a "\r" the tool may leave at the end of a line.
const char kAdapterPattern[] =
    "HBA=(.+),.*PCI ID=(\\w{1,4}),.*VID=(\\w{1,4}),.*SSID=(\\w{1,4}),.*SVID=(\\w{1,4}),"
    ".*Firmware=(.+),.*Boot Code=([\\w\\.]+).*";

}  // namespace

AdapterLineParser::AdapterLineParser()
    : pattern_(Pattern::compileOwned(kAdapterPattern, PATTERN_DOT_ALL)) {}

AdapterLineParser::~AdapterLineParser() = default;

bool AdapterLineParser::Parse(const std::string& line, AdapterLine* adapter) const {
  if (!pattern_) return false;
  std::unique_ptr<Matcher> matcher = pattern_->makeMatcherOwned(line);
  if (!matcher->matchesWhole()) return false;
  std::vector<std::string> groups = matcher->groupTexts(false);
  if (groups.size() < 7) return false;
  *adapter = {groups[0], groups[1], groups[2], groups[3], groups[4], groups[5], groups[6]};
  return true;
}

std::string ZeroPadId(std::string id) {
  while (id.size() < 4) id.insert(0, "0");
  return id;
}

std::string DeviceKey(const AdapterLine& adapter) {
  return ZeroPadId(adapter.vendor_id) + "." + ZeroPadId(adapter.device_id) + "." +
         ZeroPadId(adapter.subsystem_vendor_id) + "." + ZeroPadId(adapter.subsystem_id);
}

}  // namespace EmulexComp
