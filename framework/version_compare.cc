// The update decision over the discovery result, and the component members
// that forward to the version comparison.
#include "framework/version_compare.h"

#include <set>

#include "base/version.h"
#include "framework/base_component.h"

RequiredActionCode RequiredAction(const DiscoveryResult& result) {
  std::set<std::wstring> seen;
  for (const DeviceRecord& device : result.devices)
    for (const FirmwareItem& item : device.fw_items) seen.insert(item.action);
  if (seen.count(L"upgrade")) return kActionUpgrade;
  if (seen.count(L"downgrade")) return kActionDowngrade;
  if (seen.count(L"rewrite")) return kActionRewrite;
  return kActionNone;
}

int CBaseCmp::CompareVersions(const std::wstring& a, const std::wstring& b) {
  return CompareVersionTexts(a, b);
}

int CBaseCmp::GetRequiredAction() { return RequiredAction(m_result); }
