// FcHbaAdapter::ReadPciLocation: reads the adapter's PCI location through
// its own library when that is its vendor's management library, otherwise
// directly from the vendor library at its fixed paths (with the HBA
// libraries unloaded meanwhile and loaded again afterwards). An adapter
// whose location cannot be read keeps what it held.
// Tests: tests/inventory/vendor_library_simtest.cc.
#include <cstring>

#include "inventory/adapter.h"
#include "inventory/hba_library.h"
#include "inventory/vendor_library.h"

void FcHbaAdapter::ReadPciLocation() {
  char name[kVendorNameBufferSize] = {};
  std::strncpy(name, name_.c_str(), sizeof name - 1);
  char libraryPath[sizeof HbaLibraryEntry::path];
  void* libraryHandle = HbaGetLibraryOfAdapter(index_, libraryPath);
  char statusText[kStatusTextSize] = {};
  int32_t flag = 1;
  PciLocation location;
  location.subsystemIds = pciSubsystemIds_;
  location.bus = pciBus_;
  location.function = pciFunction_;
  location.domain = pciDomain_;

  if (ResolveAdapterAttributes2(name, libraryPath, libraryHandle, statusText, &flag) == 1) {
    if (flag == 1) return;
    HBA_HANDLE handle = HbaOpenAdapter(name);
    if (handle == 0) return;
    ReadPciLocationThroughLayer(nodeWwn_, &location, statusText, handle);
    HbaCloseAdapter(handle);
  } else {
    HbaFreeLibraries();
    ReadPciLocationFromVendorLibrary(nodeWwn_, name, &location, statusText);
    HbaLoadLibraries();
  }
  pciSubsystemIds_ = location.subsystemIds;
  pciBus_ = location.bus;
  pciFunction_ = location.function;
  pciDomain_ = location.domain;
}
