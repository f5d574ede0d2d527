// Adapter inventory: one fixed-size text record per Fibre Channel adapter,
// built from the HBA libraries and sysfs. The base discovery of the
// component builds it once per run.
// Tests: tests/inventory/inventory_list_simtest.cc, tests/inventory/e2e_test.cc.
#ifndef INVENTORY_INVENTORY_LIST_H_
#define INVENTORY_INVENTORY_LIST_H_

#include <cstddef>
#include <memory>
#include <vector>

// One adapter: NUL-terminated narrow texts, all zero when created.
struct FcHbaInventoryRecord {
  char nodeWwnText[256];
  char portWwnText[256];      // first port's WWN; kNoPortWwnText without a port
  char pciDeviceId[256];      // vendor and device ID "%.4x%.4x", or "N/A"
  char pciSubsystemId[256];   // subsystem vendor and device ID "%.4x%.4x"
  char driverVersion[512];
  char firmwareVersion[256];
  char optionRomVersion[256];  // the boot code version
  char model[256];

  FcHbaInventoryRecord();
};

// The port WWN text of an adapter without any port: no WWN text equals it.
constexpr const char* kNoPortWwnText = "N/A";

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
