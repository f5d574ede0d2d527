// CBaseCmp construction, the base virtual operations and the device key.
#include "framework/base_component.h"

#include <strings.h>

#include <cwchar>

#include "framework/text.h"

CBaseCmp::CBaseCmp() : m_silent(false), m_discovery(false), m_force(false) {}

CBaseCmp::~CBaseCmp() = default;

bool CBaseCmp::Discover() {
  m_inventory.BuildAdapterInventory();
  if (m_inventory.size() == 0) {
    m_log.Write("WARNING! : No supported adapters found.\n");
    return false;
  }
  m_result.type = m_catalogue.devices.empty() ? std::wstring() : m_catalogue.devices[0].type;
  m_result.alt_name.clear();
  m_result.version.clear();
  m_result.takes_effect.clear();
  ReadInstalledFirmware();
  return true;
}

std::wstring CBaseCmp::CleanVersion(const std::wstring& v) { return v; }

void CBaseCmp::ReadInstalledFirmware() {}

int CBaseCmp::PrepareKit() { return 0; }

int CBaseCmp::Flash() { return 0; }

int CBaseCmp::FindReferenceDevice(const std::wstring& id) {
  for (size_t i = 0; i < m_catalogue.devices.size(); ++i) {
    if (wcscasecmp(m_catalogue.devices[i].device_id.c_str(), id.c_str()) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

std::wstring CBaseCmp::MakeDeviceId(size_t index) {
  const FcHbaInventoryRecord& record = m_inventory.at(index);
  std::string id;
  if (strcasecmp(record.pciDeviceId, "N/A") != 0) id += record.pciDeviceId;
  if (strcasecmp(record.pciSubsystemId, "N/A") != 0) id += record.pciSubsystemId;
  for (size_t p = 4; p < id.size(); p += 5) id.insert(p, ".");
  return WidenBytes(id);
}
