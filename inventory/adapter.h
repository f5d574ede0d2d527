// FcHbaAdapter: what the HBA library layer reports about one adapter: its
// identity and versions from the standard adapter attributes, its PCI
// location from the vendor extension, and its ports. Destroying an adapter
// unloads every HBA library, so adapters are released only when nothing
// needs the libraries any more.
// Tests: tests/inventory/adapter_simtest.cc, tests/inventory/records_test.cc.
#ifndef INVENTORY_ADAPTER_H_
#define INVENTORY_ADAPTER_H_

#include <pthread.h>

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/hba_types.h"
#include "inventory/port.h"

// Tidies a library text in place: ends it after its last character in
// "!".."}" (index 0 is never examined; with none after it, the first
// character stays alone), then collapses runs of spaces into one.
void TrimAttributeText(char* text);

class FcHbaAdapter {
 public:
  explicit FcHbaAdapter(uint32_t index);
  virtual ~FcHbaAdapter();
  FcHbaAdapter(const FcHbaAdapter&) = delete;
  FcHbaAdapter& operator=(const FcHbaAdapter&) = delete;

  // Fills the adapter and its ports through the layer, holding the
  // adapter's mutex. 0 when every step succeeded, 1 otherwise; what was
  // read before a failure is kept.
  int32_t ReadAttributes();
  // Fills the PCI location from the vendor extension when it can.
  void ReadPciLocation();

  std::string NodeWwnText() const { return WwnText(nodeWwn_); }

  uint32_t index() const { return index_; }
  const std::vector<FcHbaPort>& ports() const { return ports_; }
  std::string name() const { return name_; }
  std::string manufacturer() const { return manufacturer_; }
  std::string serialNumber() const { return serialNumber_; }
  std::string model() const { return model_; }
  std::string modelDescription() const { return modelDescription_; }
  const HBA_WWN& nodeWwn() const { return nodeWwn_; }
  std::string nodeSymbolicName() const { return nodeSymbolicName_; }
  std::string hardwareVersion() const { return hardwareVersion_; }
  std::string driverVersion() const { return driverVersion_; }
  std::string optionRomVersion() const { return optionRomVersion_; }
  std::string firmwareVersion() const { return firmwareVersion_; }
  uint32_t numberOfPorts() const { return numberOfPorts_; }
  std::string driverName() const { return driverName_; }
  uint32_t pciSubsystemIds() const { return pciSubsystemIds_; }
  uint8_t pciBus() const { return pciBus_; }
  uint8_t pciFunction() const { return pciFunction_; }
  uint8_t pciDomain() const { return pciDomain_; }

 private:
  void SetAttributes(HBA_ADAPTERATTRIBUTES& record);
  void ReadPorts(HBA_HANDLE handle, int32_t* result);

  uint32_t index_;
  std::vector<FcHbaPort> ports_;
  std::string name_;
  std::string manufacturer_;
  std::string serialNumber_;
  std::string model_;
  std::string modelDescription_;
  HBA_WWN nodeWwn_;
  std::string nodeSymbolicName_;
  std::string hardwareVersion_;
  std::string driverVersion_;
  std::string optionRomVersion_;
  std::string firmwareVersion_;
  uint32_t numberOfPorts_;
  std::string driverName_;
  uint32_t pciSubsystemIds_;
  uint8_t pciBus_;
  uint8_t pciFunction_;
  uint8_t pciDomain_;
  pthread_mutex_t lock_;
};

#endif  // INVENTORY_ADAPTER_H_
