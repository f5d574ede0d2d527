// The records and entry-point types exchanged with the HBA libraries: the
// standard ones come from the SNIA Common HBA API headers; the vendor
// extension record and its entry points are declared here. The layout
// checks below are what the layer relies on when it reads records filled
// by libraries built elsewhere.
// Tests: tests/inventory/hba_library_simtest.cc.
#ifndef INVENTORY_HBA_TYPES_H_
#define INVENTORY_HBA_TYPES_H_

#include <time.h>  // the standard library attributes record holds a struct tm

#include <hbaapi.h>
#include <vendorhbaapi.h>

#include <cstddef>
#include <cstdint>

// What MOXFC_GetAdapterAttributes2 fills: the standard adapter attributes
// followed by the adapter's PCI location.
struct AdapterAttributes2Record {
  HBA_ADAPTERATTRIBUTES attributes;
  HBA_UINT32 pciSubsystemIds;  // bits 0-15 subsystem vendor, 16-31 subsystem device
  HBA_UINT8 pciBus;
  HBA_UINT8 pciFunction;
  HBA_UINT8 pciDomain;
  HBA_UINT8 reserved[9];
};

static_assert(sizeof(HBA_WWN) == 8, "a WWN is 8 bytes");
static_assert(sizeof(HBA_ADAPTERATTRIBUTES) == 2192, "standard adapter attributes size");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, NodeWWN) == 640, "node WWN offset");
static_assert(sizeof(AdapterAttributes2Record) == 2208, "extension record size");
static_assert(offsetof(AdapterAttributes2Record, pciSubsystemIds) == 2192, "subsystem IDs");
static_assert(offsetof(AdapterAttributes2Record, pciBus) == 2196, "bus");
static_assert(offsetof(AdapterAttributes2Record, pciFunction) == 2197, "function");
static_assert(offsetof(AdapterAttributes2Record, pciDomain) == 2198, "domain");
static_assert(sizeof(HBA_PORTSTATISTICS) == 15 * sizeof(std::uint64_t), "15 counters of 64 bits");
static_assert(sizeof(HBA_ENTRYPOINTS) == 24 * sizeof(void*), "24 entry points");

// An adapter's PCI location as the extension reports it.
struct PciLocation {
  uint32_t subsystemIds = 0;
  uint8_t bus = 0;
  uint8_t function = 0;
  uint8_t domain = 0;
};

// The vendor extension entry points, looked up by name.
extern "C" {
typedef HBA_STATUS (*MoxLoadLibraryFunc)();
typedef HBA_INT32 (*MoxGetNumberOfAdaptersFunc)();
typedef HBA_STATUS (*MoxGetAdapterNameFunc)(HBA_UINT32 index, char* name);
typedef HBA_UINT32 (*MoxOpenAdapterFunc)(char* name);
typedef HBA_STATUS (*MoxGetAdapterAttributes2Func)(HBA_UINT32 handle,
                                                   AdapterAttributes2Record* record);
typedef void (*MoxCloseAdapterFunc)(HBA_UINT32 handle);
typedef HBA_STATUS (*MoxFreeLibraryFunc)();
}

#endif  // INVENTORY_HBA_TYPES_H_
