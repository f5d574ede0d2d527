// CBaseCmp construction, the base virtual operations and the device key.
#include "framework/base_component.h"

#include "base/text.h"
#include "framework/device_key.h"

CBaseCmp::CBaseCmp() : m_silent(false), m_discovery(false), m_force(false) {}

CBaseCmp::~CBaseCmp() = default;

// An empty inventory logs a warning and returns false before any firmware is read; otherwise the
// result's fields are reset first, so the overriding ReadInstalledFirmware, called last, works on
// a fresh result.
bool CBaseCmp::Discover() {
  m_inventory.BuildAdapterInventory();
  if (m_inventory.size() == 0) {
    m_log.Write("WARNING! : No supported adapters found.\n");
    return false;
  }
  // The first catalogue device's type names the result; an empty catalogue leaves the type empty.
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
  return FindDeviceIndex(m_catalogue, id);
}

// Key of the inventory adapter at index, built from its PCI device and subsystem ids.
std::wstring CBaseCmp::MakeDeviceId(size_t index) {
  const FcHbaInventoryRecord& record = m_inventory.at(index);
  return DeviceKeyFromPciIds(record.pciDeviceId, record.pciSubsystemId);
}
