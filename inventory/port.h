// FcHbaPort: one port of a Fibre Channel adapter, filled from the standard
// port attributes and statistics, with display texts for its speed, state,
// type and world-wide names.
// Tests: tests/inventory/records_test.cc.
#ifndef INVENTORY_PORT_H_
#define INVENTORY_PORT_H_

#include <cstdint>
#include <string>

#include "inventory/hba_types.h"

constexpr int kPortCounters = 15;

// "%02X:%02X:...": the eight bytes in stored order, upper-case.
std::string WwnText(const HBA_WWN& wwn);

class FcHbaPort {
 public:
  FcHbaPort();
  virtual ~FcHbaPort();
  FcHbaPort(const FcHbaPort&) = default;
  FcHbaPort& operator=(const FcHbaPort&) = default;

  // Copies the record's fields and stores portIndex.
  void SetAttributes(const HBA_PORTATTRIBUTES& record, int32_t portIndex);
  // Copies each counter, in the record's order, unless it is -1 (not
  // supported by the library): then the port keeps its own value.
  void SetStatistics(const HBA_PORTSTATISTICS& record);
  // Fixed sample values for use without an adapter.
  void FillSample(int32_t portIndex);

  std::string PortWwnText() const;
  std::string FabricNameText() const;
  // Text of the first of these bits set: 0x8000, 0x20, 0x4, 0x10, 0x8, 0x2, 0x1.
  static std::string SpeedText(uint32_t speed);
  std::string StateText() const;
  std::string TypeText() const;

  const HBA_WWN& portWwn() const { return portWwn_; }
  uint32_t portFcId() const { return portFcId_; }
  uint32_t portType() const { return portType_; }
  uint32_t portState() const { return portState_; }
  std::string portSymbolicName() const { return portSymbolicName_; }
  std::string osDeviceName() const { return osDeviceName_; }
  uint32_t supportedSpeed() const { return supportedSpeed_; }
  uint32_t speed() const { return speed_; }
  uint32_t maxFrameSize() const { return maxFrameSize_; }
  const HBA_WWN& fabricName() const { return fabricName_; }
  int32_t portIndex() const { return portIndex_; }
  const HBA_FC4TYPES& activeFc4Types() const { return activeFc4Types_; }
  const HBA_FC4TYPES& supportedFc4Types() const { return supportedFc4Types_; }
  // The counters in the standard statistics order (SecondsSinceLastReset first).
  const int64_t* statistics() const { return statistics_; }

 private:
  HBA_WWN portWwn_;
  uint32_t portFcId_;
  uint32_t portType_;
  uint32_t portState_;
  std::string portSymbolicName_;
  std::string osDeviceName_;
  uint32_t supportedSpeed_;
  uint32_t speed_;
  uint32_t maxFrameSize_;
  HBA_WWN fabricName_;
  int32_t portIndex_;
  HBA_FC4TYPES activeFc4Types_;
  HBA_FC4TYPES supportedFc4Types_;
  int64_t statistics_[kPortCounters];
};

#endif  // INVENTORY_PORT_H_
