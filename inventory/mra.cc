// FcHbaMRA: loading, counting and the creation of each adapter.
// Tests: tests/inventory/inventory_list_simtest.cc.
#include "inventory/mra.h"

#include <new>

#include "inventory/hba_library.h"

FcHbaMRA::FcHbaMRA() : loaded_(false), adapterCount_(0) {
  if (HbaLoadLibraries() != 0) return;
  adapterCount_ = HbaGetNumberOfAdapters();
  loaded_ = true;
}

FcHbaMRA::~FcHbaMRA() = default;

std::unique_ptr<FcHbaAdapter> FcHbaMRA::GetFirstAdapter(int32_t& status) {
  status = 0;
  if (adapterCount_ == 0) return nullptr;
  return CreateAdapter(0, status);
}

std::unique_ptr<FcHbaAdapter> FcHbaMRA::GetNextAdapter(const FcHbaAdapter& previous,
                                                       int32_t& status) {
  uint32_t index = previous.index() + 1;
  if (index >= adapterCount_) return nullptr;
  return CreateAdapter(index, status);
}

// Exhausted memory while one adapter is made ends the walk with status 2.
std::unique_ptr<FcHbaAdapter> FcHbaMRA::CreateAdapter(uint32_t index, int32_t& status) {
  try {
    auto adapter = std::make_unique<FcHbaAdapter>(index);
    status = adapter->ReadAttributes();
    adapter->ReadPciLocation();
    return adapter;
  } catch (const std::bad_alloc&) {
    status = 2;
    return nullptr;
  }
}
