// The catalogue lookup of the QLogic component.
#include "components/qlogic/device_lookup.h"

#include "base/text.h"

namespace QLogicComp {

int FindDeviceContaining(const ReferenceCatalogue& catalogue, const std::wstring& key) {
  if (key.empty()) return -1;
  const std::wstring wanted = ToUpper(key);
  for (size_t i = 0; i < catalogue.devices.size(); ++i) {
    if (ToUpper(catalogue.devices[i].device_id).find(wanted) != std::wstring::npos)
      return static_cast<int>(i);
  }
  return -1;
}

int LookUpDevice(const ReferenceCatalogue& catalogue, const std::wstring& key) {
  // An adapter without any PCI identity must not take an entry whose
  // device_id happens to be empty.
  if (key.empty()) return -1;
  int index = FindDeviceIndex(catalogue, key);
  return index != -1 ? index : FindDeviceContaining(catalogue, key);
}

}  // namespace QLogicComp
