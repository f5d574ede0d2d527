// FcHbaMRA: the short-lived access object through which the inventory
// walks the adapters. Its constructor loads the HBA libraries and counts
// the adapters; each Get creates and fills one adapter.
// Tests: tests/inventory/inventory_list_simtest.cc.
#ifndef INVENTORY_MRA_H_
#define INVENTORY_MRA_H_

#include <cstdint>
#include <memory>

#include "inventory/adapter.h"

class FcHbaMRA {
 public:
  FcHbaMRA();
  virtual ~FcHbaMRA();
  FcHbaMRA(const FcHbaMRA&) = delete;
  FcHbaMRA& operator=(const FcHbaMRA&) = delete;

  // The adapter with index 0, or none when there is no adapter. status is
  // set to 0, then to the fill's result; 2 (and none) when memory ran out.
  std::unique_ptr<FcHbaAdapter> GetFirstAdapter(int32_t& status);
  // The adapter after previous, or none (status unchanged) past the last.
  std::unique_ptr<FcHbaAdapter> GetNextAdapter(const FcHbaAdapter& previous, int32_t& status);

  bool loaded() const { return loaded_; }
  uint32_t adapterCount() const { return adapterCount_; }

 private:
  std::unique_ptr<FcHbaAdapter> CreateAdapter(uint32_t index, int32_t& status);

  bool loaded_;
  uint32_t adapterCount_;
};

#endif  // INVENTORY_MRA_H_
