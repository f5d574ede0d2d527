// The adapter vendors' management libraries and their MOXFC_ extension,
// which reports an adapter's PCI location. The vendor library is chosen by
// the adapter's name; the location is read either through the library the
// layer already loaded, or by loading the vendor library from its fixed
// paths and finding the adapter by its node WWN. Each operation writes a
// one-line status text (at most 255 characters) into the caller's
// 256-byte buffer.
// Tests: tests/inventory/vendor_library_simtest.cc.
#ifndef INVENTORY_VENDOR_LIBRARY_H_
#define INVENTORY_VENDOR_LIBRARY_H_

#include <cstdint>

#include "inventory/hba_types.h"

constexpr int kStatusTextSize = 256;
constexpr int kVendorNameBufferSize = 1024;

struct VendorLibrary {
  const char* name;      // "libqlsdm", "libemsdm", "bfahbaapi"
  const char* paths[3];  // tried in this order
  const char* failText;  // when none of the paths loads
};

// "qlogic" in the name: libqlsdm; else "Emulex": libemsdm; else bfahbaapi
// (case-sensitive substring tests).
const VendorLibrary& ChooseVendorLibrary(const char* adapterName);

// 1 when libraryPath belongs to the adapter's vendor library (then flag is 0
// if MOXFC_GetAdapterAttributes2 was found in libraryHandle, 1 otherwise),
// else 0. The entry point found is remembered for the read below.
int ResolveAdapterAttributes2(const char* adapterName, const char* libraryPath,
                              void* libraryHandle, char* statusText, int32_t* flag);

// Reads the PCI location through the remembered extension entry point with
// the layer handle's library part. 0, or -3 if the call failed. The
// location is changed only when the record's node WWN equals nodeWwn.
int ReadPciLocationThroughLayer(const HBA_WWN& nodeWwn, PciLocation* location,
                                char* statusText, HBA_HANDLE handle);

// Loads the adapter's vendor library from its fixed paths and reads the
// location of the adapter whose node WWN is nodeWwn. 0 on success; -1 no
// path loads, -2 an extension entry point is missing, -3 the attributes
// read failed, -4 opening an adapter failed, -5 reading an adapter name
// failed, -6 no adapter has that node WWN, -7 MOXFC_LoadLibrary failed.
// The library is unloaded and every adapter handle it opened closed.
int ReadPciLocationFromVendorLibrary(const HBA_WWN& nodeWwn, const char* adapterName,
                                     PciLocation* location, char* statusText);

#endif  // INVENTORY_VENDOR_LIBRARY_H_
