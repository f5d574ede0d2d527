// FcHbaAdapter: construction, the fill through the HBA library layer, and
// the tidying of the attribute texts.
// Tests: tests/inventory/adapter_simtest.cc, tests/inventory/records_test.cc.
#include "inventory/adapter.h"

#include <cstring>

#include "inventory/hba_library.h"

namespace {

// Holds the mutex for its scope, so every return path of ReadAttributes unlocks it.
class MutexLock {
 public:
  explicit MutexLock(pthread_mutex_t* mutex) : mutex_(mutex) { pthread_mutex_lock(mutex_); }
  ~MutexLock() { pthread_mutex_unlock(mutex_); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  pthread_mutex_t* mutex_;
};

// The byte is read as signed, so bytes 0x80 and above are negative and never visible; space, '~'
// and DEL fall outside too.
bool IsVisible(char c) {
  signed char s = static_cast<signed char>(c);
  return s >= 0x21 && s <= 0x7D;
}

// A library text field: one that fills its whole field loses its last
// character, so that it always ends inside the field.
template <size_t N>
char* Terminated(char (&field)[N]) {
  // A field of 4 bytes holding "ABCD" with no terminator reads as "ABC".
  field[N - 1] = '\0';
  return field;
}

}  // namespace

void TrimAttributeText(char* text) {
  size_t n = std::strlen(text);
  // k starts on the terminator, which is never visible, and the scan stops at index 1: "AB  "
  // gives k = 1 and is cut to "AB"; "A   " ends with k = 0 and is cut to "A".
  size_t k = n;
  while (k >= 1 && !IsVisible(text[k])) --k;
  if (k >= 1) {
    // When k + 1 equals n the text already ends there and nothing is cut.
    if (k + 1 < n) text[k + 1] = '\0';
  } else if (n > 1) {
    text[1] = '\0';
  }
  n = std::strlen(text);
  if (n == 0) return;
  // The first character is always kept; a space is dropped only after a kept space, so "A  B"
  // becomes "A B".
  size_t out = 1;
  for (size_t i = 1; i < n; ++i) {
    if (text[i] == ' ' && text[out - 1] == ' ') continue;
    text[out++] = text[i];
  }
  text[out] = '\0';
}

FcHbaAdapter::FcHbaAdapter(uint32_t index)
    : index_(index),
      name_("Undefined"),
      manufacturer_("Undefined"),
      serialNumber_("Undefined"),
      model_("Undefined"),
      modelDescription_("Undefined"),
      nodeSymbolicName_("Undefined"),
      hardwareVersion_("Undefined"),
      driverVersion_("Undefined"),
      optionRomVersion_("Undefined"),
      firmwareVersion_("Undefined"),
      numberOfPorts_(0),
      driverName_("Undefined"),
      pciSubsystemIds_(0),
      pciBus_(0),
      pciFunction_(0),
      pciDomain_(0) {
  // The node WWN stays zero, and the texts "Undefined", until a read succeeds.
  std::memset(&nodeWwn_, 0, sizeof nodeWwn_);
  pthread_mutex_init(&lock_, nullptr);
}

FcHbaAdapter::~FcHbaAdapter() {
  HbaFreeLibraries();
  pthread_mutex_destroy(&lock_);
}

int32_t FcHbaAdapter::ReadAttributes() {
  MutexLock hold(&lock_);
  char name[64] = {};
  if (HbaGetAdapterName(index_, name) != HBA_STATUS_OK) return 1;
  // Set before the adapter is opened, so the name survives a later failure.
  name_ = name;
  HBA_HANDLE handle = HbaOpenAdapter(name);
  if (handle == 0) return 1;
  HBA_ADAPTERATTRIBUTES record;
  // Zeroed so that fields the library leaves untouched read as empty text.
  std::memset(&record, 0, sizeof record);
  if (HbaGetAdapterAttributes(handle, &record) != HBA_STATUS_OK) {
    HbaCloseAdapter(handle);
    return 1;
  }
  // Cleared only after the attributes were read, so a failure above keeps the earlier ports.
  ports_.clear();
  SetAttributes(record);
  int32_t result = 0;
  ReadPorts(handle, &result);
  HbaCloseAdapter(handle);
  return result;
}

void FcHbaAdapter::SetAttributes(HBA_ADAPTERATTRIBUTES& record) {
  // Only these six fields are trimmed; Model, NodeSymbolicName, DriverVersion and DriverName are
  // only terminated.
  TrimAttributeText(Terminated(record.SerialNumber));
  TrimAttributeText(Terminated(record.ModelDescription));
  TrimAttributeText(Terminated(record.Manufacturer));
  TrimAttributeText(Terminated(record.HardwareVersion));
  TrimAttributeText(Terminated(record.OptionROMVersion));
  TrimAttributeText(Terminated(record.FirmwareVersion));
  manufacturer_ = record.Manufacturer;
  serialNumber_ = record.SerialNumber;
  model_ = Terminated(record.Model);
  modelDescription_ = record.ModelDescription;
  nodeWwn_ = record.NodeWWN;
  nodeSymbolicName_ = Terminated(record.NodeSymbolicName);
  hardwareVersion_ = record.HardwareVersion;
  driverVersion_ = Terminated(record.DriverVersion);
  optionRomVersion_ = record.OptionROMVersion;
  firmwareVersion_ = record.FirmwareVersion;
  numberOfPorts_ = record.NumberOfPorts;
  driverName_ = Terminated(record.DriverName);
  pciSubsystemIds_ = record.VendorSpecificID;
}

// One port per index whose attributes can be read; a port whose statistics
// cannot be read keeps zero counters. Any failure makes the result 1.
void FcHbaAdapter::ReadPorts(HBA_HANDLE handle, int32_t* result) {
  // The count comes from the record SetAttributes just stored, so SetAttributes must run first.
  for (uint32_t i = 0; i < numberOfPorts_; ++i) {
    HBA_PORTATTRIBUTES attributes;
    std::memset(&attributes, 0, sizeof attributes);
    if (HbaGetAdapterPortAttributes(handle, i, &attributes) != HBA_STATUS_OK) {
      *result = 1;
      continue;
    }
    // A skipped index leaves no entry, so a port's place in ports_ may differ from its index; each
    // port keeps its own index.
    FcHbaPort port;
    port.SetAttributes(attributes, static_cast<int32_t>(i));
    HBA_PORTSTATISTICS statistics;
    std::memset(&statistics, 0, sizeof statistics);
    if (HbaGetPortStatistics(handle, i, &statistics) != HBA_STATUS_OK)
      *result = 1;
    else
      port.SetStatistics(statistics);
    ports_.push_back(port);
  }
}
