// The dotted device key.
#include "framework/device_key.h"

#include <strings.h>

#include "base/text.h"

std::wstring DeviceKeyFromPciIds(const std::string& device_ids, const std::string& subsystem_ids) {
  std::string id;
  // Either part may be absent, which leaves a shorter key.
  if (strcasecmp(device_ids.c_str(), "N/A") != 0) id += device_ids;
  if (strcasecmp(subsystem_ids.c_str(), "N/A") != 0) id += subsystem_ids;
  // Each insertion shifts the later characters, hence the step of five: "10DF1AE510DF0001" becomes
  // "10DF.1AE5.10DF.0001".
  for (size_t p = 4; p < id.size(); p += 5) id.insert(p, ".");
  return WidenBytes(id);
}
