// Adapter inventory: one fixed-size text record per Fibre Channel adapter,
// built from the HBA libraries and sysfs. The base discovery of the
// component builds it once per run.
#ifndef INVENTORY_INVENTORY_LIST_H_
#define INVENTORY_INVENTORY_LIST_H_

#include <cstddef>
#include <memory>
#include <vector>

// One adapter: NUL-terminated narrow texts, all zero when created.
struct FcHbaInventoryRecord {
  char nodeWwnText[256];
  char portWwnText[256];
  char pciDeviceId[256];
  char pciSubsystemId[256];
  char driverVersion[512];
  char firmwareVersion[256];
  char optionRomVersion[256];
  char model[256];

  FcHbaInventoryRecord();
};

// Owned records in adapter index order.
class FcHbaInventoryList {
 public:
  // Appends one record per adapter found; always returns 1.
  int BuildAdapterInventory();

  size_t size() const { return records_.size(); }
  const FcHbaInventoryRecord& at(size_t i) const { return *records_.at(i); }
  // Appends a copy of a finished record.
  void Append(const FcHbaInventoryRecord& record);

 private:
  std::vector<std::unique_ptr<FcHbaInventoryRecord>> records_;
};

#endif  // INVENTORY_INVENTORY_LIST_H_
