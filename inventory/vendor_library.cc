// Vendor library choice and the two ways of reading an adapter's PCI
// location through the MOXFC_ extension.
// Tests: tests/inventory/vendor_library_simtest.cc.
#include "inventory/vendor_library.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A vendor library opened for one read; closed once, on every way out.
struct DlClose {
  // unique_ptr calls this only for a non-null pointer, so after a successful dlopen every return
  // from ReadPciLocationFromVendorLibrary closes the library exactly once.
  void operator()(void* library) const { dlclose(library); }
};
using LibraryHandle = std::unique_ptr<void, DlClose>;

// Each vendor has three parts. The name is looked for inside the layer's library path by
// ResolveAdapterAttributes2. The paths are given to dlopen in order. The fail text becomes the
// status on -1.
const VendorLibrary kQLogic = {
    "libqlsdm",
    {"/usr/lib/libqlsdm.so", "/usr/lib64/libqlsdm-x86_64.so", "/lib/cim/libqlsdm.so"},
    "unable to load qlsdm"};
const VendorLibrary kEmulex = {
    "libemsdm",
    {"/usr/lib/libemsdm.so", "/usr/lib64/libemsdm.so", "/lib/cim/libemsdm.so"},
    "unable to load emsdm"};
const VendorLibrary kBrocade = {
    "bfahbaapi",
    {"/usr/lib/bfahbaapi.so", "/usr/lib64/bfahbaapi.so", "/lib/cim/bfahbaapi.so"},
    "unable to load bfahbaapi"};

// The entry point found by the last lookup (null when it failed).
MoxGetAdapterAttributes2Func g_getAdapterAttributes2 = nullptr;

// vsnprintf writes at most kStatusTextSize bytes including the NUL, so longer messages are cut at
// 255 characters. The buffer must hold kStatusTextSize bytes.
void SetStatusText(char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  (void)std::vsnprintf(text, kStatusTextSize, format, args);
  va_end(args);
}

// Only the subsystem IDs, bus, function and domain are written; any other fields of location keep
// their values.
void CopyLocation(const AdapterAttributes2Record& record, PciLocation* location) {
  location->subsystemIds = record.pciSubsystemIds;
  location->bus = record.pciBus;
  location->function = record.pciFunction;
  location->domain = record.pciDomain;
}

bool SameWwn(const HBA_WWN& a, const HBA_WWN& b) {
  return std::memcmp(a.wwn, b.wwn, sizeof a.wwn) == 0;
}

// The extension entry points of a directly loaded vendor library.
struct MoxEntryPoints {
  MoxLoadLibraryFunc loadLibrary;
  MoxGetNumberOfAdaptersFunc getNumberOfAdapters;
  MoxGetAdapterNameFunc getAdapterName;
  MoxOpenAdapterFunc openAdapter;
  MoxGetAdapterAttributes2Func getAdapterAttributes2;
  MoxCloseAdapterFunc closeAdapter;
  MoxFreeLibraryFunc freeLibrary;
};

// Looks the seven entry points up in order; the name of the first missing
// one, or null when all are there.
const char* LookUpEntryPoints(void* library, MoxEntryPoints* entries) {
  struct {
    const char* name;
    void** slot;
  } lookups[] = {
      {"MOXFC_LoadLibrary", reinterpret_cast<void**>(&entries->loadLibrary)},
      {"MOXFC_GetNumberOfAdapters", reinterpret_cast<void**>(&entries->getNumberOfAdapters)},
      {"MOXFC_GetAdapterName", reinterpret_cast<void**>(&entries->getAdapterName)},
      {"MOXFC_OpenAdapter", reinterpret_cast<void**>(&entries->openAdapter)},
      {"MOXFC_GetAdapterAttributes2",
       reinterpret_cast<void**>(&entries->getAdapterAttributes2)},
      {"MOXFC_CloseAdapter", reinterpret_cast<void**>(&entries->closeAdapter)},
      {"MOXFC_FreeLibrary", reinterpret_cast<void**>(&entries->freeLibrary)},
  };
  // The loop stops at the first symbol dlsym cannot find and leaves the later slots unset. The
  // entries are usable only when this returns null.
  for (auto& lookup : lookups) {
    *lookup.slot = dlsym(library, lookup.name);
    if (*lookup.slot == nullptr) return lookup.name;
  }
  return nullptr;
}

}  // namespace

const VendorLibrary& ChooseVendorLibrary(const char* adapterName) {
  // The tests run in this order, so a name containing both "qlogic" and "Emulex" picks libqlsdm.
  // Any other name, including an empty one, falls to bfahbaapi.
  if (std::strstr(adapterName, "qlogic") != nullptr) return kQLogic;
  if (std::strstr(adapterName, "Emulex") != nullptr) return kEmulex;
  return kBrocade;
}

int ResolveAdapterAttributes2(const char* adapterName, const char* libraryPath,
                              void* libraryHandle, char* statusText, int32_t* flag) {
  const VendorLibrary& vendor = ChooseVendorLibrary(adapterName);
  // For example, an "Emulex" adapter with path "/usr/lib/libqlsdm.so" returns 0 here. The flag,
  // the status text and the remembered entry point are all left unchanged.
  if (std::strstr(libraryPath, vendor.name) == nullptr) return 0;
  if (libraryHandle == nullptr) {
    *flag = 1;
    SetStatusText(statusText, "libHandle is NULL; cannot dlsym");
    return 1;
  }
  // The remembered pointer is overwritten even when dlsym fails. A later
  // ReadPciLocationThroughLayer then reports -3 with HBA_STATUS_ERROR rather than calling an older
  // pointer.
  g_getAdapterAttributes2 = reinterpret_cast<MoxGetAdapterAttributes2Func>(
      dlsym(libraryHandle, "MOXFC_GetAdapterAttributes2"));
  if (g_getAdapterAttributes2 != nullptr) {
    *flag = 0;
    SetStatusText(statusText, "dlsym for MOXFC_GetAdapterAttributes2 success!");
  } else {
    *flag = 1;
    SetStatusText(statusText, "unable to dlsym for MOXFC_GetAdapterAttributes2");
  }
  return 1;
}

int ReadPciLocationThroughLayer(const HBA_WWN& nodeWwn, PciLocation* location,
                                char* statusText, HBA_HANDLE handle) {
  // Only the low 16 bits of the layer handle are passed on; for example, 0x00030002 becomes
  // 0x0002.
  HBA_UINT32 own = handle & 0xFFFF;
  AdapterAttributes2Record record;
  std::memset(&record, 0, sizeof record);
  HBA_STATUS status =
      g_getAdapterAttributes2 != nullptr ? g_getAdapterAttributes2(own, &record) : HBA_STATUS_ERROR;
  if (status != HBA_STATUS_OK) {
    SetStatusText(statusText, "fail to read adapter attribs: handle used is 0x%x: retStatus is 0x%x",
                  own, status);
    return -3;
  }
  // A successful read of some other adapter also returns 0, with the location and the status text
  // unchanged.
  if (SameWwn(record.attributes.NodeWWN, nodeWwn)) {
    CopyLocation(record, location);
    SetStatusText(statusText, "read adapter attribs Success! handle used is 0x%x", own);
  }
  return 0;
}

int ReadPciLocationFromVendorLibrary(const HBA_WWN& nodeWwn, const char* adapterName,
                                     PciLocation* location, char* statusText) {
  // "pass" survives only on the match path; every failure overwrites it.
  SetStatusText(statusText, "pass");
  const VendorLibrary& vendor = ChooseVendorLibrary(adapterName);
  LibraryHandle library;
  for (const char* path : vendor.paths) {
    // reset closes the previous attempt only if it had loaded. The loop keeps the first path
    // dlopen accepts.
    library.reset(dlopen(path, RTLD_LAZY));
    if (library) break;
  }
  if (!library) {
    SetStatusText(statusText, "%s", vendor.failText);
    return -1;
  }
  MoxEntryPoints mox;
  if (const char* missing = LookUpEntryPoints(library.get(), &mox)) {
    SetStatusText(statusText, "unable to dlsym for %s", missing);
    return -2;
  }
  // On -7, freeLibrary is not called, but dlclose still runs through the handle.
  if (mox.loadLibrary() != HBA_STATUS_OK) {
    SetStatusText(statusText, "fail to load library");
    return -7;
  }
  // -6 survives if the loop ends without a match, including when the adapter count is zero or
  // negative.
  int result = -6;
  HBA_INT32 count = mox.getNumberOfAdapters();
  for (HBA_INT32 i = 0; i < count; ++i) {
    char name[kVendorNameBufferSize] = {};
    if (mox.getAdapterName(static_cast<HBA_UINT32>(i), name) != HBA_STATUS_OK) {
      SetStatusText(statusText, "fail to get adapter number");
      result = -5;
      break;
    }
    // Forces a terminator in case the library filled the whole buffer, before the name reaches
    // openAdapter.
    name[sizeof name - 1] = '\0';
    HBA_UINT32 handle = mox.openAdapter(name);
    // A zero handle stops the search at this adapter; nothing was opened, so nothing is closed.
    if (handle == 0) {
      SetStatusText(statusText, "fail to open adapter");
      result = -4;
      break;
    }
    AdapterAttributes2Record record;
    std::memset(&record, 0, sizeof record);
    HBA_STATUS status = mox.getAdapterAttributes2(handle, &record);
    if (status != HBA_STATUS_OK) {
      mox.closeAdapter(handle);
      SetStatusText(statusText, "fail to read adapter attribs, adapterHandle 0x%x, retStatus 0x%x",
                    handle, status);
      result = -3;
      break;
    }
    if (SameWwn(record.attributes.NodeWWN, nodeWwn)) {
      CopyLocation(record, location);
      mox.closeAdapter(handle);
      result = 0;
      break;
    }
    // Each handle that was opened is closed before the next adapter is tried or the loop is left.
    mox.closeAdapter(handle);
  }
  if (result == -6) SetStatusText(statusText, "could not find WWNN match");
  // Runs for every result after a successful MOXFC_LoadLibrary, before dlclose runs when the
  // handle goes out of scope.
  mox.freeLibrary();
  return result;
}
