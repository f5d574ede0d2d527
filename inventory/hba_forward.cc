// Forwarding of per-adapter calls to the library that owns the adapter:
// the handle's upper 16 bits pick the library row, the lower 16 bits are
// the library's own handle. Out-of-range row: 3; library not loaded: 1;
// entry point missing: 0 without a call (callers hand in cleared records).
// Tests: tests/inventory/hba_library_simtest.cc.
#include "inventory/hba_library.h"

namespace {

// The loaded row a handle refers to, or null with the status to return.
const HbaLibraryEntry* RowOf(HBA_HANDLE handle, HBA_STATUS* status) {
  // Handle 0x00020005 gives row 2 and library handle 5; a row of kHbaLibraryRows (32) or more is
  // refused here, before HbaLibraryRow indexes the fixed table.
  uint32_t r = handle >> 16;
  if (r >= static_cast<uint32_t>(kHbaLibraryRows)) {
    *status = HBA_STATUS_ERROR_INVALID_HANDLE;
    return nullptr;
  }
  const HbaLibraryEntry& row = HbaLibraryRow(static_cast<int>(r));
  // Rows never registered and rows failed or already freed both stop here. A handle kept past
  // HbaFreeLibraries therefore gets an error rather than a call through its cleared entry points.
  if (row.status != kLibraryLoaded) {
    *status = HBA_STATUS_ERROR;
    return nullptr;
  }
  return &row;
}

// Entry is a pointer to a member of HBA_ENTRYPOINTS, so one template serves every handler. The
// arguments follow the library's own handle, unchanged and in the caller's order.
template <class Entry, class... Args>
HBA_STATUS Forward(HBA_HANDLE handle, Entry HBA_ENTRYPOINTS::*entry, Args... args) {
  // Read only when RowOf returns null, and RowOf sets it on each of those paths.
  HBA_STATUS status = HBA_STATUS_OK;
  const HbaLibraryEntry* row = RowOf(handle, &status);
  if (row == nullptr) return status;
  Entry function = row->entryPoints.*entry;
  // A missing handler still yields OK with nothing written, so the result alone cannot tell it
  // apart from a successful call.
  if (function == nullptr) return HBA_STATUS_OK;
  // Only the low 16 bits reach the library, which is all HbaOpenAdapter kept of the library's
  // handle: 0x00020005 arrives as 5.
  return function(handle & 0xFFFF, args...);
}

// Same lookup as Forward, but every failure is silent, since no status goes back to the caller.
template <class Entry, class... Args>
void ForwardVoid(HBA_HANDLE handle, Entry HBA_ENTRYPOINTS::*entry, Args... args) {
  HBA_STATUS status = HBA_STATUS_OK;
  const HbaLibraryEntry* row = RowOf(handle, &status);
  if (row == nullptr) return;
  Entry function = row->entryPoints.*entry;
  if (function != nullptr) function(handle & 0xFFFF, args...);
}

}  // namespace

HBA_STATUS HbaGetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetAdapterAttributesHandler, attributes);
}

HBA_STATUS HbaGetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 port,
                                       HBA_PORTATTRIBUTES* attributes) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetAdapterPortAttributesHandler, port, attributes);
}

HBA_STATUS HbaGetPortStatistics(HBA_HANDLE handle, HBA_UINT32 port,
                                HBA_PORTSTATISTICS* statistics) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetPortStatisticsHandler, port, statistics);
}

HBA_STATUS HbaGetDiscoveredPortAttributes(HBA_HANDLE handle, HBA_UINT32 port,
                                          HBA_UINT32 discoveredPort,
                                          HBA_PORTATTRIBUTES* attributes) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetDiscoveredPortAttributesHandler, port,
                 discoveredPort, attributes);
}

HBA_STATUS HbaGetPortAttributesByWWN(HBA_HANDLE handle, HBA_WWN portWwn,
                                     HBA_PORTATTRIBUTES* attributes) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetPortAttributesByWWNHandler, portWwn, attributes);
}

// This layer never looks at the buffers; both sizes go to the library exactly as the caller gave
// them.
HBA_STATUS HbaSendCTPassThru(HBA_HANDLE handle, void* request, HBA_UINT32 requestSize,
                             void* response, HBA_UINT32 responseSize) {
  return Forward(handle, &HBA_ENTRYPOINTS::SendCTPassThruHandler, request, requestSize,
                 response, responseSize);
}

// An out-of-range handle, an unloaded library or a missing handler makes this a no-op that the
// caller cannot detect.
void HbaRefreshInformation(HBA_HANDLE handle) {
  ForwardVoid(handle, &HBA_ENTRYPOINTS::RefreshInformationHandler);
}

void HbaResetStatistics(HBA_HANDLE handle, HBA_UINT32 port) {
  ForwardVoid(handle, &HBA_ENTRYPOINTS::ResetStatisticsHandler, port);
}

HBA_STATUS HbaGetFcpTargetMapping(HBA_HANDLE handle, HBA_FCPTARGETMAPPING* mapping) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetFcpTargetMappingHandler, mapping);
}

HBA_STATUS HbaGetFcpPersistentBinding(HBA_HANDLE handle, HBA_FCPBINDING* binding) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetFcpPersistentBindingHandler, binding);
}

HBA_STATUS HbaGetEventBuffer(HBA_HANDLE handle, HBA_EVENTINFO* events, HBA_UINT32* count) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetEventBufferHandler, events, count);
}

HBA_STATUS HbaSetRNIDMgmtInfo(HBA_HANDLE handle, HBA_MGMTINFO* info) {
  return Forward(handle, &HBA_ENTRYPOINTS::SetRNIDMgmtInfoHandler, info);
}

HBA_STATUS HbaGetRNIDMgmtInfo(HBA_HANDLE handle, HBA_MGMTINFO* info) {
  return Forward(handle, &HBA_ENTRYPOINTS::GetRNIDMgmtInfoHandler, info);
}

HBA_STATUS HbaSendRNID(HBA_HANDLE handle, HBA_WWN wwn, HBA_WWNTYPE type, void* response,
                       HBA_UINT32* responseSize) {
  return Forward(handle, &HBA_ENTRYPOINTS::SendRNIDHandler, wwn, type, response, responseSize);
}

HBA_STATUS HbaScsiInquiry(HBA_HANDLE handle, HBA_WWN portWwn, HBA_UINT64 lun, HBA_UINT8 evpd,
                          HBA_UINT32 pageCode, void* response, HBA_UINT32 responseSize,
                          void* sense, HBA_UINT32 senseSize) {
  return Forward(handle, &HBA_ENTRYPOINTS::ScsiInquiryHandler, portWwn, lun, evpd, pageCode,
                 response, responseSize, sense, senseSize);
}

HBA_STATUS HbaReportLUNs(HBA_HANDLE handle, HBA_WWN portWwn, void* response,
                         HBA_UINT32 responseSize, void* sense, HBA_UINT32 senseSize) {
  return Forward(handle, &HBA_ENTRYPOINTS::ReportLUNsHandler, portWwn, response, responseSize,
                 sense, senseSize);
}

HBA_STATUS HbaReadCapacity(HBA_HANDLE handle, HBA_WWN portWwn, HBA_UINT64 lun, void* response,
                           HBA_UINT32 responseSize, void* sense, HBA_UINT32 senseSize) {
  // Forward calls the handler with these arguments in this order. A handler whose parameter list
  // differs in order or type fails to compile inside Forward rather than here.
  return Forward(handle, &HBA_ENTRYPOINTS::ReadCapacityHandler, portWwn, lun, response,
                 responseSize, sense, senseSize);
}
