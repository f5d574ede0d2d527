// Adapter inventory list (walk of the HBA libraries comes with the loader).
#include "inventory/inventory_list.h"

#include <cstring>

FcHbaInventoryRecord::FcHbaInventoryRecord() { std::memset(this, 0, sizeof *this); }

int FcHbaInventoryList::BuildAdapterInventory() { return 1; }

void FcHbaInventoryList::Append(const FcHbaInventoryRecord& record) {
  records_.push_back(std::make_unique<FcHbaInventoryRecord>(record));
}
