// Adapter inventory: walks the adapters through FcHbaMRA, then makes one
// record per adapter from its texts and the sysfs lookup. The adapters are
// released only after the last record is made, since releasing one
// unloads the HBA libraries.
// Tests: tests/inventory/inventory_list_simtest.cc, tests/inventory/e2e_test.cc.
#include "inventory/inventory_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "inventory/mra.h"
#include "inventory/pci_lookup.h"

namespace {

template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  (void)std::snprintf(field, N, "%s", text.c_str());
}

FcHbaInventoryRecord MakeRecord(const FcHbaAdapter& adapter) {
  FcHbaInventoryRecord record;
  CopyField(record.nodeWwnText, adapter.NodeWwnText());
  CopyField(record.portWwnText,
            adapter.ports().empty() ? kNoPortWwnText : adapter.ports().front().PortWwnText());
  CopyField(record.driverVersion, adapter.driverVersion());
  CopyField(record.firmwareVersion, adapter.firmwareVersion());
  CopyField(record.optionRomVersion, adapter.optionRomVersion());
  CopyField(record.model, adapter.model());
  unsigned subsystemVendor = adapter.pciSubsystemIds() & 0xFFFF;
  unsigned subsystemDevice = adapter.pciSubsystemIds() >> 16;
  CopyField(record.pciDeviceId, GetPciDeviceId(adapter.pciDomain(), adapter.pciBus(),
                                               adapter.pciFunction(), subsystemVendor,
                                               subsystemDevice));
  (void)std::snprintf(record.pciSubsystemId, sizeof record.pciSubsystemId, "%.4x%.4x", subsystemVendor,
                subsystemDevice);
  return record;
}

}  // namespace

FcHbaInventoryRecord::FcHbaInventoryRecord() { std::memset(this, 0, sizeof *this); }

int FcHbaInventoryList::BuildAdapterInventory() {
  FcHbaMRA mra;
  std::vector<std::unique_ptr<FcHbaAdapter>> adapters;
  int32_t status = 0;
  for (auto adapter = mra.GetFirstAdapter(status); adapter != nullptr;) {
    if (status != 0) std::puts("MRA get returned failed status!");
    adapters.push_back(std::move(adapter));
    adapter = mra.GetNextAdapter(*adapters.back(), status);
  }
  for (const auto& adapter : adapters) Append(MakeRecord(*adapter));
  return 1;
}

void FcHbaInventoryList::Append(const FcHbaInventoryRecord& record) {
  records_.push_back(std::make_unique<FcHbaInventoryRecord>(record));
}
