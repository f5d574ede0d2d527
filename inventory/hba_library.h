// The HBA library layer: loads every library listed in "/etc/hba.conf",
// keeps one flat table of the adapters they report, and forwards
// per-adapter calls to the owning library. An adapter handle holds the
// library row in its upper 16 bits and the library's own handle in its
// lower 16 bits; 0 is failure. Results are the standard HBA_STATUS codes.
// The two tables are process-wide and unguarded (single-threaded use).
// Tests: tests/inventory/hba_library_simtest.cc.
#ifndef INVENTORY_HBA_LIBRARY_H_
#define INVENTORY_HBA_LIBRARY_H_

#include <cstdint>
#include <string>

#include "inventory/hba_types.h"

constexpr int kHbaLibraryRows = 32;
constexpr uint32_t kHbaAdapterRows = 256;
constexpr const char* kHbaConfPath = "/etc/hba.conf";

// Row status values.
constexpr int32_t kLibraryNeverRegistered = 0;
constexpr int32_t kLibraryLoaded = 1;
constexpr int32_t kLibraryFailedOrFreed = 2;

struct HbaLibraryEntry {
  char name[64];
  char path[256];
  void* handle;
  HBA_ENTRYPOINTS entryPoints;
  int32_t status;
};

struct HbaAdapterNameEntry {
  char name[64];
  int32_t library;  // row of the library that reported the adapter
};

// Read access to the tables.
const HbaLibraryEntry& HbaLibraryRow(int row);
uint32_t HbaAdapterNameCount();
const HbaAdapterNameEntry& HbaAdapterNameRow(uint32_t index);

// Splits one configuration line, "name<TAB or space>path ...", into its
// library name and path; false when the line takes no row: empty, a
// comment, no separator, no usable path, a path too long for its field, or
// a relative path with a directory part. A NUL byte ends the line.
bool ParseHbaConfigLine(std::string line, std::string* name, std::string* path);

// 0 after reading the configuration file, 1 if it cannot be opened.
int HbaLoadLibraries();
// Calls FreeLibrary of every loaded library and unloads it; returns 0.
int HbaFreeLibraries();
// The layer's own version: 1.
HBA_UINT32 HbaGetVersion();
// Rebuilds the adapter name table; returns its number of rows.
HBA_UINT32 HbaGetNumberOfAdapters();
// Copies the adapter's name (64 bytes); 6 if index is not below the count.
HBA_STATUS HbaGetAdapterName(HBA_UINT32 index, char* name);
// Copies the owning library's path (256 bytes) and returns its handle;
// null and an empty path for an unknown index.
void* HbaGetLibraryOfAdapter(HBA_UINT32 index, char* path);
// Handle of the first adapter with this name, 0 if none can be opened.
HBA_HANDLE HbaOpenAdapter(const char* name);
void HbaCloseAdapter(HBA_HANDLE handle);

// Forwarded calls: 3 for a handle whose library row is out of range, 1 when
// that library is not loaded, 0 when it lacks the entry point, otherwise
// the library's own result.
HBA_STATUS HbaGetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes);
HBA_STATUS HbaGetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 port,
                                       HBA_PORTATTRIBUTES* attributes);
HBA_STATUS HbaGetPortStatistics(HBA_HANDLE handle, HBA_UINT32 port,
                                HBA_PORTSTATISTICS* statistics);
HBA_STATUS HbaGetDiscoveredPortAttributes(HBA_HANDLE handle, HBA_UINT32 port,
                                          HBA_UINT32 discoveredPort,
                                          HBA_PORTATTRIBUTES* attributes);
HBA_STATUS HbaGetPortAttributesByWWN(HBA_HANDLE handle, HBA_WWN portWwn,
                                     HBA_PORTATTRIBUTES* attributes);
HBA_STATUS HbaSendCTPassThru(HBA_HANDLE handle, void* request, HBA_UINT32 requestSize,
                             void* response, HBA_UINT32 responseSize);
void HbaRefreshInformation(HBA_HANDLE handle);
void HbaResetStatistics(HBA_HANDLE handle, HBA_UINT32 port);
HBA_STATUS HbaGetFcpTargetMapping(HBA_HANDLE handle, HBA_FCPTARGETMAPPING* mapping);
HBA_STATUS HbaGetFcpPersistentBinding(HBA_HANDLE handle, HBA_FCPBINDING* binding);
HBA_STATUS HbaGetEventBuffer(HBA_HANDLE handle, HBA_EVENTINFO* events, HBA_UINT32* count);
HBA_STATUS HbaSetRNIDMgmtInfo(HBA_HANDLE handle, HBA_MGMTINFO* info);
HBA_STATUS HbaGetRNIDMgmtInfo(HBA_HANDLE handle, HBA_MGMTINFO* info);
HBA_STATUS HbaSendRNID(HBA_HANDLE handle, HBA_WWN wwn, HBA_WWNTYPE type, void* response,
                       HBA_UINT32* responseSize);
HBA_STATUS HbaScsiInquiry(HBA_HANDLE handle, HBA_WWN portWwn, HBA_UINT64 lun, HBA_UINT8 evpd,
                          HBA_UINT32 pageCode, void* response, HBA_UINT32 responseSize,
                          void* sense, HBA_UINT32 senseSize);
HBA_STATUS HbaReportLUNs(HBA_HANDLE handle, HBA_WWN portWwn, void* response,
                         HBA_UINT32 responseSize, void* sense, HBA_UINT32 senseSize);
HBA_STATUS HbaReadCapacity(HBA_HANDLE handle, HBA_WWN portWwn, HBA_UINT64 lun, void* response,
                           HBA_UINT32 responseSize, void* sense, HBA_UINT32 senseSize);

#endif  // INVENTORY_HBA_LIBRARY_H_
